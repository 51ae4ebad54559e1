#pragma once

#include "catalogue/browser/brxTImageBrowserHost.h"

class TfrmMain;

// The main window as the image browser frame sees it. A separate object because the
// window's own Settings() hands out a pointer, where the frame asks for a reference; every
// call goes straight to the window.
class brxTMainImageBrowserHost final : public brxTImageBrowserHost
{
public:
    explicit brxTMainImageBrowserHost(TfrmMain &AMain) : FMain(AMain) {}

    TSettings &Settings() override;
    BRXTsSkinManager *SkinManager() override;
    brxTMainForm *MainForm() override;
    void FileExport(const QString &AFullPath) override;
    std::optional<QString> SelectThumbstripFolder(const QString &APath) override;
    bool FocusStackSubfolders() const override;
    int ProfileListItemHeight() const override;

private:
    TfrmMain &FMain;
};
