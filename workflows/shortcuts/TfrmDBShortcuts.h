#pragma once

#include "foundation/forms/brxTForm.h"

#include <QString>

class QTableWidget;
class QTableWidgetItem;
class TsButton;
class TsLabel;
class TSettings;

// The shortcut editor: every action with its key chord. A double-click on a row waits
// for a chord ("? ? ?"), which the keys pressed next set, as the shortcut store sees them;
// a chord another action has is refused. The chord is stored on the next click in the
// list, on a double-click on another row, or when the list loses the focus; a right-click
// on the waiting row clears the action's chord. The program creates the window once at
// start and shows it on demand; it closes only through "Close".
class TfrmDBShortcuts : public brxTForm
{
    Q_OBJECT

public:
    static constexpr const char *CapturingText = "? ? ?";
    static constexpr int MinimumHeight = 200;
    // Columns of the list: the action id (hidden), the caption, the chord.
    static constexpr int ColNative = 0;
    static constexpr int ColAction = 1;
    static constexpr int ColKey = 2;

    explicit TfrmDBShortcuts(QWidget *AOwner = nullptr);
    ~TfrmDBShortcuts() override;

    // Takes the settings' registry file and key for the placement, docks magnetically to
    // the main window with a margin of 20 and shows the window.
    void ShowShortcutEditor(const TSettings &ASettings, QWidget *AMainForm);

    // Lists every action in pick-list order with its translated caption and stored chord.
    void FillActionMap();
    // The row of an action id; null when it is not listed.
    QTableWidgetItem *KeyItemOf(int AActionId) const;

    QTableWidget *lvActionMap = nullptr;
    TsLabel *lblHint = nullptr;
    TsButton *btnClose = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void lvActionMapDblClick(int ARow);
    void lvActionMapClick();
    void lvActionMapExit();
    void lvActionMapRightDown(int ARow);
    // Stores the pending chord of the row being edited, which then shows it.
    void StoreChord(const QString &AChord);
    // Ends a capture that stores nothing: the row shows its stored chord again.
    void CancelCapture();
    void ShowCaptured(const QString &AChord);

    QTableWidgetItem *FActiveListItem = nullptr; // the key cell being edited; owned by the list
    bool FAfterDoubleClick = false;
};
