#include "workflows/shortcuts/brxTDBShortcuts.h"

#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/shortcuts/brxTKeyChord.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace {

std::unique_ptr<brxTDBShortcuts> GlobalShortcuts;

// Whether the keys pressed in AWidget are typing that must reach it: text edits and memos,
// spin boxes and date or time edits, editable combo boxes, and the grids and trees whose
// items take typing (a data grid, the folder tree). Read-only report lists (the shortcut
// editor's own list, where chords are captured) and list boxes leave keys to the shortcuts.
bool TakesTyping(const QWidget *AWidget)
{
    if (qobject_cast<const QLineEdit *>(AWidget) || qobject_cast<const QTextEdit *>(AWidget) ||
        qobject_cast<const QPlainTextEdit *>(AWidget) || qobject_cast<const QAbstractSpinBox *>(AWidget))
        return true;
    if (const auto *combo = qobject_cast<const QComboBox *>(AWidget))
        return combo->isEditable();
    if (qobject_cast<const QTableView *>(AWidget) || qobject_cast<const QTreeView *>(AWidget))
        return static_cast<const QAbstractItemView *>(AWidget)->editTriggers() != QAbstractItemView::NoEditTriggers;
    return false;
}

} // namespace

brxTDBShortcuts *brxDBShortcuts()
{
    return GlobalShortcuts.get();
}

brxTDBShortcuts *brxTDBShortcuts::CreateGlobal(brxTDBConnection AConnection, TExecuteAction AExecute)
{
    GlobalShortcuts = std::make_unique<brxTDBShortcuts>(std::move(AConnection), std::move(AExecute));
    return GlobalShortcuts.get();
}

void brxTDBShortcuts::DestroyGlobal()
{
    // Cleared before the store goes, so guarded callers see no store while it is freed.
    std::unique_ptr<brxTDBShortcuts> store = std::move(GlobalShortcuts);
}

brxTDBShortcuts::brxTDBShortcuts(brxTDBConnection AConnection, TExecuteAction AExecute)
    : FTable(std::move(AConnection)), FExecute(std::move(AExecute))
{
    SetupQuery();
    AddAskField();
}

void brxTDBShortcuts::Note(const char *AOperation)
{
    FTable.Connection().Monitor().Note(QStringLiteral("Error:brxTDBShortcuts.") + QLatin1String(AOperation) +
                                       QLatin1Char(' ') + FTable.LastError());
}

void brxTDBShortcuts::SetupQuery()
{
    if (!FTable.Open())
        Note("SetupQuery");
}

void brxTDBShortcuts::AddAskField()
{
    if (!FTable.AddAskField()) {
        Note("AddAskField");
        return;
    }
    if (!FTable.Columns().isEmpty() && !FTable.HasColumn(QString::fromLatin1(brxTShortcutTable::AskColumn)))
        SetupQuery();
}

bool brxTDBShortcuts::AllowsShortcut(int AKey)
{
    if (const QWidget *focused = QApplication::focusWidget()) {
        if (TakesTyping(focused))
            return false;
        // A combo box keeps Up and Down for its own list.
        if (qobject_cast<const QComboBox *>(focused) && (AKey == brxTKeyChord::VK_UP || AKey == brxTKeyChord::VK_DOWN))
            return false;
    }
    return AKey != brxTKeyChord::VK_TAB && AKey != brxTKeyChord::VK_RETURN;
}

QString brxTDBShortcuts::CalcKeyStr(int AKey, bool AControl, bool AAlt, bool AShift)
{
    const QString chord = brxTKeyChord::Chord(AKey, AControl, AAlt, AShift);
    if (FCapturing) {
        // A chord in use by another action is refused.
        FActiveKey = Exists(chord, FActiveField) ? QString() : chord;
        if (FCaptureDisplay)
            FCaptureDisplay(FActiveKey);
    }
    return chord;
}

int brxTDBShortcuts::FindActionByChord(const QString &AChord) const
{
    if (AChord.isEmpty())
        return 0;
    const QStringList &columns = FTable.Columns();
    for (int i = 1; i < columns.size(); ++i) {
        if (brxTKeyChord::SameChord(FTable.Chord(i), AChord))
            return CommandToActionId(columns[i]);
    }
    return 0;
}

bool brxTDBShortcuts::Exists(const QString &AChord, const QString &AField) const
{
    const QStringList &columns = FTable.Columns();
    for (int i = 1; i < columns.size(); ++i) {
        if (columns[i].compare(AField, Qt::CaseInsensitive) != 0 && brxTKeyChord::SameChord(FTable.Chord(i), AChord))
            return true;
    }
    return false;
}

bool brxTDBShortcuts::ProcessKeyActivity(int AKey, bool AControl, bool AAlt, bool AShift)
{
    if (!FActive || FSuspended || !AllowsShortcut(AKey))
        return false;
    const QString chord = CalcKeyStr(AKey, AControl, AAlt, AShift);
    if (FCapturing)
        return false;
    const int id = FindActionByChord(chord);
    if (id == 0)
        return false;
    if (FExecute)
        FExecute(id);
    return true;
}

QString brxTDBShortcuts::GetStoredChord(const QString &ACommand) const
{
    return FTable.Chord(FTable.ColumnIndex(ACommand));
}

void brxTDBShortcuts::BeginCapture(const QString &AField)
{
    FActiveField = AField;
    FActiveKey.clear();
    FCapturing = true;
}

bool brxTDBShortcuts::Write(const QString &AField, const QString &AChord)
{
    if (FTable.Store(AField, AChord))
        return true;
    Note("StoreChord");
    return false;
}

bool brxTDBShortcuts::StoreChord(const QString &AField, const QString &AChord)
{
    const bool stored = Write(AField, AChord);
    FCapturing = false;
    return stored;
}

bool brxTDBShortcuts::ClearChord(const QString &AField)
{
    return Write(AField, QString());
}
