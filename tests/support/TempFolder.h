#pragma once

#include <QString>
#include <QTemporaryDir>

namespace vtest {

// A temporary folder removed with the object; Path() ends without a separator.
class TempFolder
{
public:
    TempFolder();
    QString Path() const { return FDir.path(); }
    QString File(const QString &AName) const { return FDir.filePath(AName); }
    // Writes bytes to a file below the folder, creating sub-folders; returns its path.
    QString Write(const QString &AName, const QByteArray &ABytes) const;

private:
    QTemporaryDir FDir;
};

// Path of a file below the source tree's tests/fixtures folder.
QString FixturePath(const QString &ARelative);

} // namespace vtest
