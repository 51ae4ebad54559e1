#pragma once

#include "camera/core/brxTCamLogItem.h"

#include <QString>

#include <vector>

// The rows of the command-stack window: its own copy of every command and event the
// camera controller logged while the window was open. A command is added once and then
// replaced in place by its started and complete reports; the thread's STACK_COUNT event
// only updates the count label.
class brxTCamLogRows
{
public:
    // The square drawn beside a command's id: none while it waits, then white (started),
    // green (done), red (failed); black for an event.
    enum class TMark
    {
        None,
        Started,
        Succeeded,
        Failed,
        Event,
    };

    // What one log update did to the rows.
    struct TUpdate
    {
        enum TKind
        {
            Dropped,    // a report for a row that is no longer there
            Appended,   // FRow is the new row
            Replaced,   // FRow now holds the newer copy and becomes the selected row
            StackCount, // FStackCount is the label's new text
        };
        TKind FKind = Dropped;
        int FRow = -1;
        QString FStackCount;
    };

    static constexpr const char *StackCountWord = "STACK_COUNT";

    TUpdate LogUpdate(const brxTCamLogItem &AItem);
    void Clear() { FRows.clear(); }

    int Count() const { return static_cast<int>(FRows.size()); }
    const brxTCamLogItem &At(int ARow) const { return FRows.at(static_cast<std::size_t>(ARow)); }
    // A row's key: the command id in decimal.
    static QString Key(const brxTCamLogItem &AItem) { return QString::number(AItem.FCommandID); }

    // The text drawn after the square: an event's text; for a command its word, then in
    // parentheses the due time ("hh:nn:ss am/pm", or "ASAP"), the parameter, the elapsed
    // milliseconds once complete and the error of a failed command.
    static QString RowText(const brxTCamLogItem &AItem);
    // The text drawn at the row's start: "--" for an event, the command id for a command.
    static QString LeadText(const brxTCamLogItem &AItem);
    static TMark Mark(const brxTCamLogItem &AItem);
    // Whether drawing this row opens or closes a batch, which indents the rows between.
    static bool OpensBatch(const brxTCamLogItem &AItem);
    static bool ClosesBatch(const brxTCamLogItem &AItem);
    // Whether a row is drawn indented: the nearest batch word above it opened a batch. The
    // row that closes a batch is still inside it. Taken from the rows, not from the order
    // of painting, so a row repainted alone keeps its indent.
    bool InBatch(int ARow) const;

private:
    std::vector<brxTCamLogItem> FRows;
};
