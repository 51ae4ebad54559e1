/*
 * Carries out the folder commands of the image browser on the disk and through external programs.
 * The functions keep no state and depend on no call order. Creating a folder checks the name
 * before the disk is touched and reports a failure as message lines, while deleting judges success
 * by looking at the disk afterwards.
 */
#include "catalogue/browser/brxTBrowserFolders.h"

#include "foundation/utils/brxUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <filesystem>
#include <system_error>

namespace {

// Why a name is no single folder name; empty when it is one.
QString NameProblem(const QString &AName)
{
    if (AName.isEmpty())
        return QStringLiteral("The name is empty.");
    if (AName.size() > brxTBrowserFolders::MaxNameLength)
        return QStringLiteral("The name is longer than %1 characters.").arg(brxTBrowserFolders::MaxNameLength);
    if (AName == QLatin1String(".") || AName == QLatin1String(".."))
        return QStringLiteral("The name is not a folder name.");
    // Control characters, those below 0x20, are refused along with the special ones.
    for (QChar c : AName)
        if (IsFileNameSpecialChar(c) || c.unicode() < 0x20)
            return QStringLiteral("A folder name may not hold the character \"%1\".").arg(c);
    return {};
}

} // namespace

brxTBrowserFolders::TCreateResult brxTBrowserFolders::Create(const QString &AParent, const QString &AName)
{
    const QString name = AName.trimmed();
    TCreateResult result;
    // Filled in before the name is checked, so the message for a refused name can show the path
    // too.
    result.FFolder = AddTrailingBackslash(AParent.trimmed()) + name;
    const QStringList heading{QStringLiteral("Create Folder"), QStringLiteral("Unable to create folder"),
                              result.FFolder};
    if (const QString problem = NameProblem(name); !problem.isEmpty()) {
        result.FError = heading + QStringList{problem};
        return result;
    }
    std::error_code error;
    // With an error code passed in, a failure is reported there instead of thrown as a file system
    // exception. A folder that already exists is no error, so FCreated is then true as well.
    std::filesystem::create_directories(std::filesystem::path(result.FFolder.toStdString()), error);
    if (!error && !QFileInfo(result.FFolder).isDir())
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        result.FError = heading + QStringList{QStringLiteral("Error Code: %1 (%2)")
                                                  .arg(error.value())
                                                  .arg(QString::fromLocal8Bit(error.message().c_str()))};
        return result;
    }
    result.FCreated = true;
    return result;
}

bool brxTBrowserFolders::IsRoot(const QString &AFolder)
{
    const QString folder = AFolder.trimmed();
    // cleanPath resolves detours first, so "//" and "/a/.." count as the root too; so does an
    // empty path.
    return folder.isEmpty() || QDir::cleanPath(folder) == QLatin1String("/");
}

bool brxTBrowserFolders::MoveToTrash(QWidget *AOwner, const QString &AFolder)
{
    DeleteFolders(AOwner, {AFolder}, true);
    return !QFileInfo::exists(AFolder);
}

QUrl brxTBrowserFolders::ExploreUrl(const QString &AFolder)
{
    // For "/photos/2020" the result is the URL of "/photos".
    QDir folder(RemoveTrailingBackslash(AFolder.trimmed()));
    folder.cdUp();
    return QUrl::fromLocalFile(folder.path());
}

bool brxTBrowserFolders::StartStackingProgram(const QString &AProgram, const QString &AFolder)
{
    // Each argument is passed separately, so spaces in the path need no quoting. The program runs
    // on independently, and true says only that it started.
    return QProcess::startDetached(AProgram, {QStringLiteral("-noSplashScreen"), RemoveTrailingBackslash(AFolder.trimmed())});
}
