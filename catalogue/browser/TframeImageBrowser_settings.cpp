// The image browser frame's stored panel sizes, its info grids' rows and colours, and the
// sizes that follow the screen density.
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/browser/brxTImageBrowserHost.h"
#include "catalogue/browser/brxTImageInfoRows.h"
#include "catalogue/browser/brxTRollOutPanel.h"
#include "catalogue/browser/brxTSplitter.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsDateEdit.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/brxTPropertyValues.h"
#include "platform/registry/brxTRegistry.h"

#include <QTreeWidget>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int DefaultInfoWidth = 300;
constexpr int DefaultRollOutHeight = 130;
constexpr int MinimumRollOutHeight = 60;
constexpr int DefaultBottomHeight = 166;
constexpr int GridFontSize = 9;

// The colours of the grids' labels and values, from the program's skin.
struct TGridColors
{
    delphi::TColor FLabel = 0;
    delphi::TColor FValue = 0;
};

TGridColors GridColors()
{
    TGridColors colors;
    if (BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager()) {
        colors.FLabel = manager->brxColorProfile()->FColTextDisabled;
        colors.FValue = manager->SkinColors().ActiveEditFontColor();
    }
    return colors;
}

} // namespace

// Stored sizes are screen pixels at 96 pixels per inch scaled by the monitor's density: a
// stored value is divided by the density when it is applied and multiplied by it when it is
// written, so a frame saved and loaded again keeps its sizes.
namespace {

int ToScreen(int AStored, int APixelsPerInch)
{
    return delphi::MulDiv(AStored, 96, APixelsPerInch);
}

int ToStored(int AScreen, int APixelsPerInch)
{
    return delphi::MulDiv(AScreen, APixelsPerInch, 96);
}

} // namespace

void TframeImageBrowser::LoadSettings()
{
    TSettings &settings = FHost.Settings();
    brxTRegistry registry(settings.FAppRootKey);
    if (registry.OpenKey(settings.FAppKey, false)) {
        const int ppi = PixelsPerInch();
        const int width = std::max(registry.ReadInteger(QStringLiteral("frameImageBrowserInfoWidth"), DefaultInfoWidth),
                                   splRight->MinSize());
        splRight->SetControlSize(ToScreen(width, ppi));
        for (const TRollOut &panel : RollOuts()) {
            const QString name = QLatin1String(panel.FName);
            const int height = std::max(registry.ReadInteger(name + QStringLiteral("Height"), DefaultRollOutHeight),
                                        MinimumRollOutHeight);
            panel.FPanel->SetExpandedHeight(ToScreen(height, ppi));
            panel.FPanel->SetCollapsed(registry.ReadBool(name + QStringLiteral("Collapsed"), false));
            RollOutStateChanged(panel.FPanel, panel.FSplitter);
        }
        const int bottom = registry.ReadInteger(QStringLiteral("frameImageBrowserBottomHeight"), DefaultBottomHeight);
        splBottom->SetControlSize(ToScreen(bottom, ppi));
    }
    // The image view's values live in the settings object, with their defaults, also before
    // the key holds anything: a first start writes the key only when it ends, and the view's
    // own default magnifier power (0) would be kept from then on.
    brxDBImage->SetMagnifierPower(settings.FImageBrowserMagnifierPower);
    brxDBImage->SetRotationOffset(settings.FImageBrowserImageRotationOffset);
    brxDBImage->ApplyEditorSettings(settings);
    brxDBImage->update();
    brxDBImage->SetAllowToolbar(true);
    brxDBImage->SetShowToolbar(settings.FImageBrowserShowToolbar);
    brxDBImage->SetShowPath(settings.FImageBrowserShowPath);
    for (brxTPropertyValues *grid : {brxTPropertyValues1, brxTPropertyValues2})
        grid->SetShowVertGridLine(false);
    BuildInfoRows();
}

void TframeImageBrowser::SaveSettings()
{
    TSettings &settings = FHost.Settings();
    brxTRegistry registry(settings.FAppRootKey);
    if (!registry.OpenKey(settings.FAppKey, true))
        return;
    const int ppi = PixelsPerInch();
    registry.WriteInteger(QStringLiteral("frameImageBrowserInfoWidth"), ToStored(splRight->ControlSize(), ppi));
    for (const TRollOut &panel : RollOuts()) {
        const QString name = QLatin1String(panel.FName);
        registry.WriteBool(name + QStringLiteral("Collapsed"), panel.FPanel->Collapsed());
        // A collapsed panel keeps the height it had when it was last expanded.
        if (!panel.FPanel->Collapsed())
            registry.WriteInteger(name + QStringLiteral("Height"), ToStored(panel.FPanel->ExpandedHeight(), ppi));
    }
    registry.WriteInteger(QStringLiteral("frameImageBrowserBottomHeight"), ToStored(splBottom->ControlSize(), ppi));
    settings.FImageBrowserMagnifierPower = brxDBImage->MagnifierPower();
    settings.FImageBrowserImageRotationOffset = brxDBImage->RotationOffset();
    settings.FImageBrowserShowToolbar = brxDBImage->ShowToolbar();
    settings.FImageBrowserShowPath = brxDBImage->ShowPath();
}

void TframeImageBrowser::RollOutStateChanged(brxTRollOutPanel *APanel, brxTSplitter *ASplitter)
{
    ASplitter->setEnabled(!APanel->Collapsed());
    ASplitter->SetShowGrip(!APanel->Collapsed());
}

void TframeImageBrowser::BuildInfoRows()
{
    const TGridColors colors = GridColors();
    for (const TInfoGrid &grid : InfoGrids()) {
        // Built once: a second load keeps the rows there are.
        if (grid.FGrid->ItemCount() == 0)
            for (const brxTImageInfoRow &row : grid.FRows)
                grid.FGrid->AddItem(TranslateText(QLatin1String(row.FLabel)), QString(), {}, {}, Qt::AlignRight,
                                    Qt::AlignLeft, colors.FLabel, colors.FValue);
        grid.FGrid->setRowCount(grid.FGrid->ItemCount());
        grid.FGrid->AutoSizeGridColumn(0, 100, 500);
    }
    dsImagesDataChange();
}

void TframeImageBrowser::ResetMetadataFormat()
{
    const TGridColors colors = GridColors();
    for (brxTPropertyValues *grid : {brxTPropertyValues1, brxTPropertyValues2})
        grid->UpdateColors(colors.FLabel, colors.FValue);
}

void TframeImageBrowser::AdjustImageBrowserFrameFonts()
{
    const int ppi = PixelsPerInch();
    for (brxTPropertyValues *grid : {brxTPropertyValues1, brxTPropertyValues2}) {
        grid->SetFontSize(GridFontSize);
        grid->SetRowHeight(std::max(18, delphi::MulDiv(18, ppi, 96)));
    }
    pnlSearchFooter->setFixedHeight(std::max(28, delphi::MulDiv(28, int(delphi::Trunc(ppi * 0.85)), 96)));

    // The tree reads like the IPTC grid; its nodes are as high as the main window's list rows.
    QFont treeFont = ShellFolderTree->Tree()->font();
    treeFont.setPointSizeF(brxTPropertyValues2->font().pointSizeF());
    ShellFolderTree->Tree()->setFont(treeFont);
    ShellFolderTree->setFont(treeFont);
    const int nodeHeight = FHost.ProfileListItemHeight();
    ShellFolderTree->SetNodeHeight(nodeHeight);
    for (QWidget *edit : std::initializer_list<QWidget *>{edtSearch, deFrom, deTo}) {
        QFont font = edit->font();
        font.setPointSizeF(treeFont.pointSizeF());
        edit->setFont(font);
    }
    for (TsDateEdit *edit : {deFrom, deTo})
        edit->setFixedHeight(nodeHeight);
    if (QWidget *toolbar = brxDBImage->Toolbar()) {
        QFont font = toolbar->font();
        font.setPointSize(GridFontSize);
        toolbar->setFont(font);
    }
}
