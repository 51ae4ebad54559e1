/*
 * Keeps the rows of the log window and works out how each one looks. LogUpdate is the method here
 * that changes the rows: it appends one, replaces one or just passes on a count, and its TUpdate
 * tells the caller which row to redraw. Text, lead and mark come from a single item, while InBatch
 * has to read the rows above.
 */
#include "camera/debuglog/brxTCamLogRows.h"

#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/delphi/DelphiNumberText.h"

#include <algorithm>

namespace {

// "STACK_COUNT:" is twelve characters; the count follows.
constexpr int StackCountTextStart = 12;

} // namespace

brxTCamLogRows::TUpdate brxTCamLogRows::LogUpdate(const brxTCamLogItem &AItem)
{
    TUpdate update;
    if (AItem.FContext == brxEvent) {
        if (AItem.FEventDesc.startsWith(QLatin1String(StackCountWord))) {
            update.FKind = TUpdate::StackCount;
            update.FStackCount = AItem.FEventDesc.mid(StackCountTextStart);
            return update;
        }
        // The event is stored as complete and successful, whatever status it came with. Mark and
        // RowText test the context first, so neither shows this status.
        brxTCamLogItem copy = AItem;
        copy.FCommandStatus = brxComplete;
        copy.FCommandSuccess = true;
        FRows.push_back(std::move(copy));
        update.FKind = TUpdate::Appended;
        update.FRow = Count() - 1;
        return update;
    }
    // No search for the same id is made here. If two rows share an id, later reports land on the
    // upper one, because the search below starts at the top.
    if (AItem.FCommandStatus == brxAdded) {
        FRows.push_back(AItem);
        update.FKind = TUpdate::Appended;
        update.FRow = Count() - 1;
        return update;
    }
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        // The list keys every row by its id text, events ("0") included.
        if (Key(FRows[i]) == Key(AItem)) {
            FRows[i] = AItem;
            update.FKind = TUpdate::Replaced;
            update.FRow = static_cast<int>(i);
            return update;
        }
    }
    return update;
}

QString brxTCamLogRows::LeadText(const brxTCamLogItem &AItem)
{
    return AItem.FContext == brxEvent ? QStringLiteral("--") : Key(AItem);
}

brxTCamLogRows::TMark brxTCamLogRows::Mark(const brxTCamLogItem &AItem)
{
    if (AItem.FContext == brxEvent)
        return TMark::Event;
    switch (AItem.FCommandStatus) {
    case brxAdded:
        return TMark::None;
    case brxStarted:
        return TMark::Started;
    case brxComplete:
        return AItem.FCommandSuccess ? TMark::Succeeded : TMark::Failed;
    }
    return TMark::None;
}

QString brxTCamLogRows::RowText(const brxTCamLogItem &AItem)
{
    if (AItem.FContext == brxEvent)
        return AItem.FEventDesc;
    // A failed command without date or parameter, with 250 ms and error 7 "busy", ends in "
    // (ASAP, 250ms   (Error: 7 busy))". The last bracket closes the one opened here.
    QString text = AItem.FCommandDesc + QStringLiteral("  (");
    text += AItem.FCommandDate == 0 ? QStringLiteral("ASAP")
                                    : delphi::FormatDateTime(QStringLiteral("hh:nn:ss am/pm"), AItem.FCommandDate);
    if (!AItem.FCommandParamValStr.isEmpty())
        text += QStringLiteral(", ") + AItem.FCommandParamValStr;
    if (AItem.FCommandStatus == brxComplete) {
        text += QStringLiteral(", ") + delphi::FormatFloat(QStringLiteral("0"), AItem.FCommandElapsedms) +
                QStringLiteral("ms");
        if (!AItem.FCommandSuccess)
            text += QStringLiteral("   (Error: ") + QString::number(AItem.FCommandErrorCode) + QLatin1Char(' ') +
                    AItem.FCommandErrorDesc + QLatin1Char(')');
    }
    return text + QLatin1Char(')');
}

bool brxTCamLogRows::OpensBatch(const brxTCamLogItem &AItem)
{
    return AItem.FContext == brxCommand && AItem.FCommandDesc.contains(QLatin1String("BATCH_BEGIN"));
}

bool brxTCamLogRows::ClosesBatch(const brxTCamLogItem &AItem)
{
    return AItem.FContext == brxCommand && AItem.FCommandDesc.contains(QLatin1String("BATCH_END"));
}

bool brxTCamLogRows::InBatch(int ARow) const
{
    // With BATCH_BEGIN in row 0 and BATCH_END in row 2, row 2 reaches row 0 and is inside, while
    // row 3 meets row 2 and is not. An ARow past the end is cut to the row count.
    for (int row = std::min(ARow, Count()) - 1; row >= 0; --row) {
        const brxTCamLogItem &item = At(row);
        if (OpensBatch(item))
            return true;
        if (ClosesBatch(item))
            return false;
    }
    return false;
}
