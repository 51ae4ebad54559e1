#pragma once

#include <QString>

#include <optional>

class BRXTsSkinManager;
class TSettings;
class brxTMainForm;

// What the image browser frame needs of the window that hosts it (the main window): the
// program's settings and skin manager, the main window itself (owner of the browser's
// modal windows and host of the report preview), and a few of the main window's own
// controls and routines. The host creates the frame and implements this interface.
class brxTImageBrowserHost
{
public:
    virtual ~brxTImageBrowserHost() = default;

    virtual TSettings &Settings() = 0;
    virtual BRXTsSkinManager *SkinManager() = 0;
    virtual brxTMainForm *MainForm() = 0;

    // Runs the user's export program on one image file ("Run Batch File").
    virtual void FileExport(const QString &AFullPath) = 0;
    // The main window's folder dialog ("Select Folder"), starting at APath; nothing when
    // cancelled.
    virtual std::optional<QString> SelectThumbstripFolder(const QString &APath) = 0;
    // Whether the focus-stack workflow's "Subfolders" box is ticked.
    virtual bool FocusStackSubfolders() const = 0;
    // The item height of the main window's profile list, which the folder tree's nodes take.
    virtual int ProfileListItemHeight() const = 0;
};
