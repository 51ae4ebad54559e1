/*
 * Keeps the batch tab's results list in step with the active batch. InitBatchResults adds the rows
 * once; after that the other methods only change values or colours, addressing each row by its
 * name from Names(). The list belongs to someone else and is held through a QPointer, which turns
 * null when the widget is destroyed, so each use checks it first.
 */
#include "workflows/batch/brxTBatchResults.h"

#include "catalogue/storage/brxTCaptureStorage.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/brxTPropertyValues.h"

#include <QApplication>
#include <QPalette>

namespace {

// The two colours of the list: names and values.
std::pair<delphi::TColor, delphi::TColor> ListColors()
{
    // Skin colours apply only when a manager exists, is skinned and has a colour profile, tested
    // in that order so that no null pointer is followed. Otherwise both colours come from the
    // application palette.
    const BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
    if (manager && manager->IsSkinned() && manager->brxColorProfile())
        return {manager->brxColorProfile()->FColTextDisabled, manager->SkinColors().ActiveEditFontColor()};
    const QPalette palette = QApplication::palette();
    return {delphi::QColorToColor(palette.color(QPalette::Disabled, QPalette::Text)),
            delphi::QColorToColor(palette.color(QPalette::Active, QPalette::Text))};
}

} // namespace

brxTBatchResults::brxTBatchResults(brxTPropertyValues *AList) : FList(AList)
{}

brxTBatchResults::~brxTBatchResults() = default;

brxTPropertyValues *brxTBatchResults::List() const
{
    return FList;
}

void brxTBatchResults::SetList(brxTPropertyValues *AList)
{
    FList = AList;
}

const QStringList &brxTBatchResults::Names()
{
    // Built on the first call and shared afterwards. The order matters to ShowBatchResults: 0 is
    // "BID:", 1 is "Job:" and 2 is "BD1:".
    static const QStringList Names = [] {
        QStringList names{QStringLiteral("BID:"), QLatin1String(JobRow)};
        for (int i = 1; i <= brxTCaptureStorage::BatchDescCount; ++i)
            names << QStringLiteral("BD%1:").arg(i);
        return names;
    }();
    return Names;
}

void brxTBatchResults::InitBatchResults()
{
    // Nothing is cleared beforehand, so call this once for a list, and before any value is shown
    // in it.
    if (!FList)
        return;
    const auto [nameColor, valueColor] = ListColors();
    for (const QString &name : Names())
        FList->AddItem(name, QString(), {}, {}, Qt::AlignLeft, Qt::AlignLeft, nameColor, valueColor);
    // The grid's row count is set from the item count once all the items are in.
    FList->setRowCount(FList->ItemCount());
}

void brxTBatchResults::SetValue(const QString &AName, const QString &AText)
{
    if (FList)
        FList->UpdateValuebyProp(AName, AText);
}

void brxTBatchResults::ClearBatchResults()
{
    // Blanks the values and keeps the rows, so the list can be filled again without
    // InitBatchResults.
    for (const QString &name : Names())
        SetValue(name, QString());
}

void brxTBatchResults::ShowBatchResults(const brxTCaptureStorage &AStorage)
{
    const QStringList &names = Names();
    SetValue(names[0], AStorage.FBatchID);
    SetValue(names[1], AStorage.FJob);
    // Descriptions start after the two fixed rows: FBatchDesc[0] goes to names[2], "BD1:", and
    // FBatchDesc[8] to names[10], "BD9:".
    for (int i = 0; i < brxTCaptureStorage::BatchDescCount; ++i)
        SetValue(names[2 + i], AStorage.FBatchDesc[i]);
}

void brxTBatchResults::ShowJobMessage(const QString &AText)
{
    // The message takes the place of the job's value until the next show or clear; the other rows
    // keep theirs.
    SetValue(QLatin1String(JobRow), AText);
}

void brxTBatchResults::ResetBatchResultsFormat()
{
    if (!FList)
        return;
    // Colours are fetched afresh, so call this after a skin change to recolour the existing rows.
    const auto [nameColor, valueColor] = ListColors();
    FList->UpdateColors(nameColor, valueColor);
}

QString brxTBatchResults::Value(const QString &AName) const
{
    if (!FList)
        return QString();
    for (int row = 0; row < FList->ItemCount(); ++row) {
        const brxTPropertyValueItem *item = FList->Item(row);
        // Case is ignored but the colon is part of the name: "bid:" finds the row, "BID" does not.
        if (item && item->Prop().Text.compare(AName, Qt::CaseInsensitive) == 0)
            return item->Val().Text;
    }
    return QString();
}
