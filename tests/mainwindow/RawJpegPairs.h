#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vtest {

// Whether the captures AFiles (names in one folder, "@MCT" naming) are APairs RAW+JPEG
// shots (a JPEG and a file of ARawExtension each) followed by ASingles JPEG-only shots,
// each shot under one name of its own: the two files of a pair share it, the names are
// consecutive counter values (the counter advances once per shot) and none carries a
// duplicate suffix.
::testing::AssertionResult RawJpegPairsShareNames(const QStringList &AFiles, const QString &ARawExtension,
                                                  int APairs, int ASingles);

} // namespace vtest
