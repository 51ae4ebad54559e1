/*
 * Keeps the placement of the listed windows in the registry. The Rows table decides both which
 * windows are stored and which values each one has; Read starts from a row's defaults and replaces
 * them with stored values, and Write uses the same row as a filter. All windows can share one key,
 * because each value name starts with the window's name.
 */
#include "foundation/forms/brxTFormPlacement.h"

#include "platform/registry/brxTRegistry.h"

#include <QHash>

namespace {

// One window's placement values and their defaults; {} where the window does not keep
// the value.
struct TRow
{
    const char *FForm;
    brxTFormPlacementValues FDefaults;
};

// The order is left, top, width, height, maximized. {} and false differ in the last column: false
// means the state is kept and starts as not maximized, {} that it is neither read nor written.
// frmThumbstripConfigure, for example, keeps its position and a height of 500, but no width.
const TRow Rows[] = {
    {"frmSQLMonitor", {140, 140, 800, 400, {}}},
    {"frmLiveViewMonitor", {140, 140, 400, 400, false}},
    {"frmCalibrateWB", {140, 140, {}, {}, {}}},
    {"frmThumbstripConfigure", {140, 140, {}, 500, {}}},
    {"frmDialogFastReportPrint", {140, 140, 418, 233, {}}},
    {"frmReportPreview", {20, 20, 800, 600, {}}},
    {"frmImageFullScreen", {140, 140, 600, 400, false}},
    {"frmAbout", {140, 140, {}, {}, {}}},
    {"frmBatchEditor", {20, 20, 974, 600, {}}},
    {"frmDebugLogViewer", {20, 20, 300, 500, {}}},
    {"frmImageBrowser", {10, 10, 1000, 700, false}},
    {"frmPreferences", {140, 140, {}, {}, {}}},
    {"frmPerformance", {20, 20, 400, 500, {}}},
    {"frmStateDesigner", {100, 100, 500, 600, false}},
    {"frmTranslation", {20, 20, 1000, 650, false}},
    {"frmLiveViewExt", {140, 140, 1000, 700, false}},
    {"frmDBShortcuts", {140, 140, {}, 500, {}}},
    {"frmRepositoryDebug", {20, 20, 400, 500, {}}},
    {"frmAskSetup", {140, 140, {}, {}, {}}},
};

const QHash<QString, brxTFormPlacementValues> &Table()
{
    // Built once, on the first call, and shared from then on. Should a name occur twice in Rows,
    // the later row would win, because insert replaces.
    static const QHash<QString, brxTFormPlacementValues> table = [] {
        QHash<QString, brxTFormPlacementValues> rows;
        for (const TRow &row : Rows)
            rows.insert(QString::fromLatin1(row.FForm), row.FDefaults);
        return rows;
    }();
    return table;
}

// The value names of one window.
struct TNames
{
    // For frmAbout this gives frmAboutLeft, frmAboutTop and so on. Changing a suffix or a window's
    // name cuts it off from the values already stored.
    explicit TNames(const QString &AForm)
        : FLeft(AForm + QLatin1String("Left")), FTop(AForm + QLatin1String("Top")),
          FWidth(AForm + QLatin1String("Width")), FHeight(AForm + QLatin1String("Height")),
          FMaximized(AForm + QLatin1String("Maximized"))
    {}
    QString FLeft, FTop, FWidth, FHeight, FMaximized;
};

} // namespace

brxTFormPlacement::brxTFormPlacement(QString ARootKey, QString AKey)
    : FRootKey(std::move(ARootKey)), FKey(std::move(AKey))
{}

std::optional<brxTFormPlacementValues> brxTFormPlacement::Defaults(const QString &AFormName)
{
    const auto &table = Table();
    const auto row = table.constFind(AFormName);
    if (row == table.constEnd())
        return std::nullopt;
    // A copy is returned, so Read can overwrite the values without touching the shared table.
    return *row;
}

std::optional<brxTFormPlacementValues> brxTFormPlacement::Read(const QString &AFormName) const
{
    // Starts as the defaults; each value the row keeps is then read with its default passed along.
    std::optional<brxTFormPlacementValues> values = Defaults(AFormName);
    if (!values)
        return std::nullopt;
    brxTRegistry registry(FRootKey);
    if (!registry.OpenKey(FKey, true))
        return std::nullopt;
    const TNames names(AFormName);
    values->FLeft = registry.ReadInteger(names.FLeft, values->FLeft);
    values->FTop = registry.ReadInteger(names.FTop, values->FTop);
    // An empty width stays empty, and brxTForm::LoadPlacement then uses the window's current
    // width. Height works the same way.
    if (values->FWidth)
        values->FWidth = registry.ReadInteger(names.FWidth, *values->FWidth);
    if (values->FHeight)
        values->FHeight = registry.ReadInteger(names.FHeight, *values->FHeight);
    if (values->FMaximized)
        values->FMaximized = registry.ReadBool(names.FMaximized, *values->FMaximized);
    return values;
}

bool brxTFormPlacement::Write(const QString &AFormName, const brxTFormPlacementValues &AValues) const
{
    // Only the presence of the defaults matters here, not their numbers.
    const std::optional<brxTFormPlacementValues> kept = Defaults(AFormName);
    if (!kept)
        return false;
    brxTRegistry registry(FRootKey);
    if (!registry.OpenKey(FKey, true))
        return false;
    const TNames names(AFormName);
    registry.WriteInteger(names.FLeft, AValues.FLeft);
    registry.WriteInteger(names.FTop, AValues.FTop);
    // A value is written only when the row keeps it and the caller supplies it. SavePlacement
    // hands over all five, so for frmAbout the size and the maximized state are dropped here.
    if (kept->FWidth && AValues.FWidth)
        registry.WriteInteger(names.FWidth, *AValues.FWidth);
    if (kept->FHeight && AValues.FHeight)
        registry.WriteInteger(names.FHeight, *AValues.FHeight);
    if (kept->FMaximized && AValues.FMaximized)
        registry.WriteBool(names.FMaximized, *AValues.FMaximized);
    // The result reports the flush; false also stands for an unlisted window or a key that did not
    // open.
    return registry.Flush();
}
