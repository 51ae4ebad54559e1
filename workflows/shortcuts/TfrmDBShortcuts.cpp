/*
 * Shows the actions in a table and lets a double-clicked row record a new key chord through the
 * global shortcut store. The event filter turns raw list events into click, double-click,
 * right-press and exit handlers, which start, finish or drop a capture. The store holds the
 * capture state and the pending chord, while FActiveListItem remembers which cell displays it, so
 * the two must be started and ended together. Between those steps the store calls back into the
 * window to show what was pressed. Each handler fetches the store anew and does nothing when it is
 * null.
 */
#include "workflows/shortcuts/TfrmDBShortcuts.h"

#include "foundation/settings/TSettings.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsLabel.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/shortcuts/brxTDBShortcuts.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Indexed by ColNative, ColAction and ColKey, so the order must match those constants; the array's
// size also sets the table's column count.
constexpr const char *ColumnCaptions[] = {"Native", "Action", "Key"};
constexpr int ActionColumnWidth = 260;

// Falls back to the untranslated text while no translation object exists.
QString Translated(const QString &AText)
{
    brxTDBTranslation *translation = brxDBTranslation();
    return translation ? translation->Translate(AText) : AText;
}

QTableWidgetItem *ReadOnlyItem(const QString &AText)
{
    auto *item = new QTableWidgetItem(AText);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TfrmDBShortcuts::TfrmDBShortcuts(QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(QStringLiteral("frmDBShortcuts"));
    setWindowTitle(QStringLiteral("Shortcuts"));
    // No buttons on the title bar: the window closes only through "Close".
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumHeight(MinimumHeight);
    resize(440, 500);

    auto *layout = new QVBoxLayout(this);
    lblHint = new TsLabel(QStringLiteral("Double-click button to set shortcut, right-click to clear.  Click on a "
                                         "different row to save your changes."),
                          this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setAlignment(Qt::AlignCenter);
    lblHint->setWordWrap(true);
    layout->addWidget(lblHint);

    lvActionMap = new QTableWidget(0, int(std::size(ColumnCaptions)), this);
    lvActionMap->setObjectName(QStringLiteral("lvActionMap"));
    lvActionMap->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvActionMap->setSelectionMode(QAbstractItemView::SingleSelection);
    lvActionMap->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvActionMap->setShowGrid(true);
    lvActionMap->verticalHeader()->hide();
    lvActionMap->horizontalHeader()->setStretchLastSection(true);
    // The hidden column still carries each row's action id, which the handlers read back to find
    // the command.
    lvActionMap->setColumnHidden(ColNative, true);
    lvActionMap->setColumnWidth(ColAction, ActionColumnWidth);
    // Both filters are needed: focus changes arrive at the table itself, mouse events at its
    // viewport.
    lvActionMap->installEventFilter(this);
    lvActionMap->viewport()->installEventFilter(this);
    layout->addWidget(lvActionMap, 1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    btnClose = new TsButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    footer->addWidget(btnClose);
    layout->addLayout(footer);

    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

TfrmDBShortcuts::~TfrmDBShortcuts()
{
    // The display callback captures this window, so it is removed here; a store that outlives the
    // window would otherwise call into freed memory.
    if (brxTDBShortcuts *store = brxDBShortcuts()) {
        store->SetCaptureDisplay({});
        store->EndCapture();
    }
    // The key is empty until ShowShortcutEditor has run with settings that name one, so a window
    // that was never shown that way saves no placement.
    if (!FAppKey.isEmpty())
        SavePlacement();
}

void TfrmDBShortcuts::ShowShortcutEditor(const TSettings &ASettings, QWidget *AMainForm)
{
    // Set before show(), because showEvent loads the placement.
    FAppRootKey = ASettings.FAppRootKey;
    FAppKey = ASettings.FAppKey;
    FMagneticHostForm = AMainForm;
    FMagneticMargin = DefaultMagneticMargin;
    FMagneticEnabled = true;
    show();
    raise();
}

void TfrmDBShortcuts::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    FillActionMap();
    LoadPlacement();
}

void TfrmDBShortcuts::closeEvent(QCloseEvent *AEvent)
{
    // Closing drops a pending chord.
    if (brxTDBShortcuts *store = brxDBShortcuts())
        store->EndCapture();
    FActiveListItem = nullptr;
    brxTForm::closeEvent(AEvent);
}

void TfrmDBShortcuts::FillActionMap()
{
    brxTDBShortcuts *store = brxDBShortcuts();
    if (store)
        store->EndCapture();
    // Must be cleared before the rows are removed below: the table deletes its items, and the
    // pointer would dangle.
    FActiveListItem = nullptr;
    QStringList headers;
    for (const char *caption : ColumnCaptions)
        headers << Translated(QString::fromLatin1(caption));
    lvActionMap->setHorizontalHeaderLabels(headers);

    QStringList captions;
    FillActionCaptions(captions);
    lvActionMap->setRowCount(0);
    lvActionMap->setRowCount(int(captions.size()));
    for (int row = 0; row < captions.size(); ++row) {
        // The id is looked up from the untranslated caption; translation is applied only to the
        // text displayed.
        const int id = CaptionToActionId(captions[row]);
        const QString command = ActionIdToCommand(id);
        const QString chord = store && !command.isEmpty() ? store->GetStoredChord(command) : QString();
        lvActionMap->setItem(row, ColNative, ReadOnlyItem(QString::number(id)));
        lvActionMap->setItem(row, ColAction, ReadOnlyItem(Translated(captions[row])));
        lvActionMap->setItem(row, ColKey, ReadOnlyItem(chord));
    }
}

// Searches the hidden id column row by row, relying on FillActionMap having put an item in every
// cell.
QTableWidgetItem *TfrmDBShortcuts::KeyItemOf(int AActionId) const
{
    for (int row = 0; row < lvActionMap->rowCount(); ++row) {
        if (lvActionMap->item(row, ColNative)->text().toInt() == AActionId)
            return lvActionMap->item(row, ColKey);
    }
    return nullptr;
}

bool TfrmDBShortcuts::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == lvActionMap && AEvent->type() == QEvent::FocusOut) {
        // Another control of this window took the focus; switching windows is no leave.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(AEvent)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            lvActionMapExit();
    } else if (AWatched == lvActionMap->viewport()) {
        // The viewport receives every kind of event, not only the mouse's.
        const auto *mouse = dynamic_cast<const QMouseEvent *>(AEvent);
        switch (mouse ? AEvent->type() : QEvent::None) {
        // A double-click arrives as press, release, double-click, release. The press resets the
        // flag, the first release counts as a click, the double-click sets the flag, and the
        // second release is skipped; otherwise it would at once end the capture just begun.
        case QEvent::MouseButtonPress:
            FAfterDoubleClick = false;
            if (mouse->button() == Qt::RightButton)
                lvActionMapRightDown(lvActionMap->rowAt(mouse->position().toPoint().y()));
            break;
        case QEvent::MouseButtonDblClick:
            if (mouse->button() == Qt::LeftButton) {
                FAfterDoubleClick = true;
                // rowAt gives -1 below the last row, which the handler rejects.
                lvActionMapDblClick(lvActionMap->rowAt(mouse->position().toPoint().y()));
            }
            break;
        case QEvent::MouseButtonRelease:
            // The release that ends a double-click is no click of its own.
            if (mouse->button() == Qt::LeftButton && !FAfterDoubleClick)
                lvActionMapClick();
            FAfterDoubleClick = false;
            break;
        default:
            break;
        }
    }
    return brxTForm::eventFilter(AWatched, AEvent);
}

void TfrmDBShortcuts::lvActionMapDblClick(int ARow)
{
    brxTDBShortcuts *store = brxDBShortcuts();
    if (!store || ARow < 0)
        return;
    // A capture still open is finished first, since BeginCapture overwrites the active field and
    // clears the pending chord. Usually the first release of the double-click has already done
    // this through lvActionMapClick.
    if (store->Capturing()) {
        if (store->ActiveKey().isEmpty())
            CancelCapture();
        else
            StoreChord(store->ActiveKey());
    }
    const QString command = ActionIdToCommand(lvActionMap->item(ARow, ColNative)->text().toInt());
    if (command.isEmpty())
        return;
    // The cell is set before capturing begins, so that ShowCaptured has a target when the first
    // key arrives.
    FActiveListItem = lvActionMap->item(ARow, ColKey);
    FActiveListItem->setText(QString::fromLatin1(CapturingText));
    store->SetCaptureDisplay([this](const QString &AChord) { ShowCaptured(AChord); });
    store->BeginCapture(command);
}

// Ends the capture wherever in the list the click falls, even below the rows. With "Control-K"
// pending, that chord is stored; with nothing pending, or after a refused chord, the stored one
// stays.
void TfrmDBShortcuts::lvActionMapClick()
{
    const brxTDBShortcuts *store = brxDBShortcuts();
    if (!store || !store->Capturing())
        return;
    if (store->ActiveKey().isEmpty())
        CancelCapture();
    else
        StoreChord(store->ActiveKey());
}

void TfrmDBShortcuts::lvActionMapExit()
{
    // Leaving the list stores what was captured, also nothing, which removes the chord.
    const brxTDBShortcuts *store = brxDBShortcuts();
    if (store && store->Capturing())
        StoreChord(store->ActiveKey());
}

void TfrmDBShortcuts::lvActionMapRightDown(int ARow)
{
    brxTDBShortcuts *store = brxDBShortcuts();
    if (!store || !store->Capturing() || ARow < 0)
        return;
    QTableWidgetItem *key = lvActionMap->item(ARow, ColKey);
    // Works only while the cell still shows the waiting text. Once a key has been captured or
    // refused, ShowCaptured has replaced that text and a right-click does nothing.
    if (key != FActiveListItem || key->text() != QLatin1String(CapturingText))
        return;
    key->setText(QString());
    // Capturing goes on after this, so a key pressed next can still set a new chord. Without one,
    // the next left click cancels and shows the chord the table then holds.
    store->ClearChord(store->ActiveField());
}

void TfrmDBShortcuts::StoreChord(const QString &AChord)
{
    brxTDBShortcuts *store = brxDBShortcuts();
    if (!store)
        return;
    // The field name is kept for reading the chord back after the store has ended the capture.
    const QString field = store->ActiveField();
    store->StoreChord(field, AChord);
    // The row shows what the table holds now, also when the database refused.
    if (FActiveListItem)
        FActiveListItem->setText(store->GetStoredChord(field));
    FActiveListItem = nullptr;
}

void TfrmDBShortcuts::CancelCapture()
{
    brxTDBShortcuts *store = brxDBShortcuts();
    if (!store)
        return;
    store->EndCapture();
    // EndCapture resets only the capturing flag, so the active field still names the row's command
    // here.
    if (FActiveListItem)
        FActiveListItem->setText(store->GetStoredChord(store->ActiveField()));
    FActiveListItem = nullptr;
}

// Called by the store for each key press it handles during a capture; a refused chord arrives as
// empty text and blanks the cell.
void TfrmDBShortcuts::ShowCaptured(const QString &AChord)
{
    if (FActiveListItem)
        FActiveListItem->setText(AChord);
}
