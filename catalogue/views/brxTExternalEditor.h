#pragma once

#include <QString>
#include <QStringList>

// Starts an image editor from a command line the user configured, such as
// gimp --new-instance "%fullimagepath". The line is split into program and arguments
// first and the token replaced in each of them afterwards, so a path with blanks or
// quotes stays one argument, and nothing goes through a shell.
class brxTExternalEditor
{
public:
    static constexpr const char *Token = "%fullimagepath";

    // The program followed by its arguments, with every token (in any letter case)
    // replaced by the path; empty when the line names no program.
    static QStringList CommandLine(const QString &ACommandLine, const QString &AFullPath);
    // Starts it without waiting; false when nothing was started.
    static bool Run(const QString &ACommandLine, const QString &AFullPath);
    // Opens the file with the desktop's program for its type.
    static bool OpenAssociated(const QString &AFullPath);
};
