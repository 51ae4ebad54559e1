/*
 * Builds a program call from a configured command line and a file path and launches it, or leaves
 * the choice of program to the desktop.
 */
#include "catalogue/views/brxTExternalEditor.h"

#include "foundation/utils/brxUtils.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

QStringList brxTExternalEditor::CommandLine(const QString &ACommandLine, const QString &AFullPath)
{
    QStringList parts = QProcess::splitCommand(ACommandLine);
    for (QString &part : parts)
        part.replace(QLatin1String(Token), AFullPath, Qt::CaseInsensitive);
    return parts;
}

bool brxTExternalEditor::Run(const QString &ACommandLine, const QString &AFullPath)
{
    QStringList parts = CommandLine(ACommandLine, AFullPath);
    if (parts.isEmpty())
        return false;
    // The first part is the program and the rest its arguments: edit -n "%fullimagepath" runs edit
    // with -n and the path.
    const QString program = parts.takeFirst();
    return LaunchProgram(program, parts);
}

bool brxTExternalEditor::OpenAssociated(const QString &AFullPath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(AFullPath));
}
