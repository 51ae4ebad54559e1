#pragma once

#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/browser/brxTImageBrowserHost.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h" // the repository holds one by QPointer
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ThemeFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/forms/ToolWindowHost.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

class brxTDataSet;

namespace vtest {

// The main window as the image browser frame sees it: it records what the frame asks of it.
class TestBrowserHost : public brxTImageBrowserHost
{
public:
    TestBrowserHost(TSettings &ASettings, BRXTsSkinManager *ASkin, brxTMainForm *AMainForm)
        : FSettings(ASettings), FSkin(ASkin), FMainForm(AMainForm)
    {}

    TSettings &Settings() override { return FSettings; }
    BRXTsSkinManager *SkinManager() override { return FSkin; }
    brxTMainForm *MainForm() override { return FMainForm; }
    void FileExport(const QString &AFullPath) override { FExported << AFullPath; }
    std::optional<QString> SelectThumbstripFolder(const QString &APath) override;
    bool FocusStackSubfolders() const override { return FSubfolders; }
    int ProfileListItemHeight() const override { return FItemHeight; }

    QStringList FExported;
    QStringList FFolderRequests;                // where each folder dialog started
    std::deque<std::optional<QString>> FFolders; // the folder dialog's answers
    bool FSubfolders = false;
    int FItemHeight = 22;

private:
    TSettings &FSettings;
    BRXTsSkinManager *FSkin;
    brxTMainForm *FMainForm;
};

// A private repository with the real bake pipeline, a theme, the settings of a program
// folder whose report templates are the program's own, and the frame placed as the main
// window places it.
class ImageBrowserFixture : public ::testing::Test
{
protected:
    ImageBrowserFixture();
    ~ImageBrowserFixture() override;

    // The four captures of a simulated camera in a folder below the fixture's: a JPEG with
    // IPTC city and keywords, a CR2, a NEF and a movie with its live-view side image,
    // captured on 2024-05-01 to -04 at noon. Their folder, ending in "/".
    QString WriteCaptures(const QString &ARelative);
    // A JPEG capture of the simulated camera with the given IPTC keywords.
    QString WriteJpeg(const QString &ARelative, const QString &ADateTime, const QStringList &AKeywords = {},
                      const QString &ACity = {});
    // Creates the frame and wires it as the main window does (ADocked: inside the main window).
    void Place(bool ADocked = false);
    // The frame's controller on a folder; waits until its rows are baked.
    void ShowFolder(const QString &AFolder, int ARows);

    brxTDataSet &Query();
    QStringList Names();

    qint64 FNow = 50'000'000;
    TestDatabase FDb{QStringLiteral("brxRepository")};
    TempFolder FFiles;
    ThemeFolder FThemes;
    std::unique_ptr<BRXTsSkinManager> FSkin;
    ToolWindowHost FMain;
    TSettings FSettings{QStringLiteral(VANTORIX_SOURCE_DIR "/data/reports")};
    brxTThumbRepository FRepository;
    TestBrowserHost FHost;
    std::unique_ptr<TframeImageBrowser> FFrame;
};

// The frame placed on a folder of the four captures (WriteCaptures), baked.
class ImageBrowserOnCaptures : public ImageBrowserFixture
{
protected:
    void SetUp() override;

    QString FFolder; // ends in "/"
};

} // namespace vtest
