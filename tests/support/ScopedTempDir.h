#pragma once

#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QStringList>

namespace vtest {

// Points TMPDIR (and so QDir::tempPath()) at a folder of the test's own while it lives, so
// that temporary files a test looks for are not mixed with other tests' files.
class ScopedTempDir
{
public:
    ScopedTempDir();
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir &) = delete;
    ScopedTempDir &operator=(const ScopedTempDir &) = delete;

    QString Path() const { return FFolder.Path(); }
    // The files in it whose names begin with "tmp" (those of QTemporaryFile("tmpXXXXXX")).
    QStringList TemporaryFiles() const;

private:
    TempFolder FFolder;
    QByteArray FSaved;
};

} // namespace vtest
