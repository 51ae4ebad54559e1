#pragma once

#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace vtest {

// A skin folder of the test's own holding copies of the program's staged theme files
// ("Fluent Night" and the others); tests add their own or broken ones beside them.
class ThemeFolder
{
public:
    ThemeFolder();

    QString Path() const { return FFolder.Path(); }
    // The full path of a theme of this folder.
    QString ThemeFile(const QString &AName) const;
    // Writes a theme file; returns its path.
    QString Add(const QString &AName, const QByteArray &AText) const;
    // The number of staged themes copied.
    int StagedCount() const { return FStagedCount; }

    // A valid theme text: every palette name in APalette (name -> "#RRGGBB") and the
    // required sections taken from palette names.
    static QByteArray ThemeText(const QMap<QString, QString> &APalette);
    // The palette of ThemeText's default test theme: every name a distinct colour.
    static QMap<QString, QString> TestPalette();

private:
    TempFolder FFolder;
    int FStagedCount = 0;
};

} // namespace vtest
