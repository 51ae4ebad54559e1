/*
 * Answers the image browser frame by forwarding to the main window, its workflow tabs and its
 * profile list, and holds no state of its own.
 */
#include "mainwindow/frmmain/brxTMainImageBrowserHost.h"

#include "mainwindow/frmmain/TfrmMain.h"

#include <QListWidget>

TSettings &brxTMainImageBrowserHost::Settings()
{
    // The window's settings must exist before the frame asks, since the pointer is dereferenced
    // unchecked.
    return *FMain.Settings();
}

BRXTsSkinManager *brxTMainImageBrowserHost::SkinManager()
{
    return FMain.SkinManager();
}

brxTMainForm *brxTMainImageBrowserHost::MainForm()
{
    return &FMain;
}

void brxTMainImageBrowserHost::FileExport(const QString &AFullPath)
{
    FMain.FileExport(AFullPath);
}

std::optional<QString> brxTMainImageBrowserHost::SelectThumbstripFolder(const QString &APath)
{
    // The same "Select Folder" dialog the workflow strips browse with.
    return FMain.SelectStripFolder(APath);
}

bool brxTMainImageBrowserHost::FocusStackSubfolders() const
{
    return FMain.WorkflowTabs().FFSSubfolders;
}

int brxTMainImageBrowserHost::ProfileListItemHeight() const
{
    // Gives 0 when the list has no such property.
    return FMain.lbProfiles->property("ItemHeight").toInt();
}
