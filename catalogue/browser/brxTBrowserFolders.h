#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// What the image browser's folder menu does to the disk: it makes a folder below the one
// shown, moves a folder to the desktop's trash, opens a folder's parent in the file manager
// and hands a folder to the focus-stacking program. Paths keep their letter case and are
// compared exactly.
class brxTBrowserFolders
{
public:
    static constexpr int MaxNameLength = 32;

    // A folder that was or was not made; the lines of the message that says why not.
    struct TCreateResult
    {
        QString FFolder;
        bool FCreated = false;
        QStringList FError;
    };

    // Makes the folder AName below AParent, with every missing parent. A name that is not a
    // single folder name ("", ".", "..", one with a "/" or another character a file name may
    // not hold, or longer than MaxNameLength) makes nothing, so nothing is ever made outside
    // AParent; a folder the system cannot make is reported with its error code.
    static TCreateResult Create(const QString &AParent, const QString &AName);
    // The root of the file system, where nothing can be deleted.
    static bool IsRoot(const QString &AFolder);
    // Moves the folder and its contents to the trash; false when it is still there.
    static bool MoveToTrash(QWidget *AOwner, const QString &AFolder);
    // The folder a file manager opens to show AFolder: its parent.
    static QUrl ExploreUrl(const QString &AFolder);
    // Starts the focus-stacking program on the folder, with an argument list (no shell);
    // false when it did not start.
    static bool StartStackingProgram(const QString &AProgram, const QString &AFolder);
};
