#pragma once

#include "workflows/shortcuts/brxTShortcutTable.h"

#include <QString>

#include <functional>
#include <memory>

// The photographer's keyboard shortcuts: one key chord per action, kept in the table
// SHORTCUTS of the settings database (a column per command word). Every key press that
// reaches the program comes here; a chord that matches a column runs that column's action
// through the dispatcher. While the shortcut editor captures a chord, key presses are
// recorded for it instead.
//
// A database that cannot be read leaves the shortcuts without effect, with a note on the
// SQL monitor; key processing never reports an error to the user. Main thread only.
class brxTDBShortcuts
{
public:
    // Runs an action by id; the answer is the dispatcher's (ignored: a matched key is
    // consumed whether or not the action ran).
    using TExecuteAction = std::function<bool(int AActionId)>;
    // Shows the chord captured so far in the editor's row (empty when it was refused).
    using TCaptureDisplay = std::function<void(const QString &AChord)>;

    // Reads the table, then brings it up to date (AddAskField).
    brxTDBShortcuts(brxTDBConnection AConnection, TExecuteAction AExecute);
    brxTDBShortcuts(const brxTDBShortcuts &) = delete;
    brxTDBShortcuts &operator=(const brxTDBShortcuts &) = delete;

    // The one store of the program, created by the main window on the settings database;
    // brxDBShortcuts() is null before CreateGlobal and after DestroyGlobal.
    static brxTDBShortcuts *CreateGlobal(brxTDBConnection AConnection, TExecuteAction AExecute);
    static void DestroyGlobal();

    // (Re)reads the table's columns and first row.
    void SetupQuery();
    // Adds the column CYCLE_ASK_TAB where it is missing, and reads the table again when it
    // was added, so its action can take a chord at once.
    void AddAskField();

    // Whether a key press may act as a shortcut, judged by the kind of control that has the
    // keyboard focus: never in a text edit or memo, a spin box, a date or time edit, an
    // editable combo box or a grid or tree whose items take typing; not Up and Down in a
    // combo box; never Tab or Enter.
    static bool AllowsShortcut(int AKey);

    // The chord of a key press; while capturing it is also offered to the editor: a chord
    // another action has is refused (the pending chord becomes empty).
    QString CalcKeyStr(int AKey, bool AControl, bool AAlt, bool AShift);
    // The action of the first column (from the second on, in table order) that holds the
    // chord, compared without regard to case; 0 when none does or the chord is empty.
    int FindActionByChord(const QString &AChord) const;
    // Whether a column other than AField holds the chord.
    bool Exists(const QString &AChord, const QString &AField) const;
    // Handles a key press; true when it matched a column and was handed to the dispatcher
    // (the caller then consumes the key).
    bool ProcessKeyActivity(int AKey, bool AControl, bool AAlt, bool AShift);

    // The chord stored for a command word (column names compared without regard to case);
    // empty when there is no such column.
    QString GetStoredChord(const QString &ACommand) const;

    // Capturing, for the editor.
    void BeginCapture(const QString &AField);
    void EndCapture() { FCapturing = false; }
    // Writes the chord into the field's column and ends capturing.
    bool StoreChord(const QString &AField, const QString &AChord);
    // Writes the empty chord into the field's column; capturing goes on.
    bool ClearChord(const QString &AField);
    void SetCaptureDisplay(TCaptureDisplay ADisplay) { FCaptureDisplay = std::move(ADisplay); }
    bool Capturing() const { return FCapturing; }
    QString ActiveField() const { return FActiveField; }
    QString ActiveKey() const { return FActiveKey; }

    // While suspended (the main window asks a question of its own), keys are ignored.
    bool Suspended() const { return FSuspended; }
    void SetSuspended(bool AValue) { FSuspended = AValue; }
    bool Active() const { return FActive; }
    void SetActive(bool AValue) { FActive = AValue; }

    const brxTShortcutTable &Table() const { return FTable; }

private:
    bool Write(const QString &AField, const QString &AChord);
    void Note(const char *AOperation);

    brxTShortcutTable FTable;
    TExecuteAction FExecute;
    TCaptureDisplay FCaptureDisplay;
    bool FActive = true;
    bool FCapturing = false;
    bool FSuspended = false;
    QString FActiveField;
    QString FActiveKey;
};

// The global store; null while none exists.
brxTDBShortcuts *brxDBShortcuts();
