// The Ask tab: one text box for every "@ASKn" token the templates and IPTC texts use, so
// the photographer types the value each capture puts in its place. Built from the
// templates on "Rebuild List" and after every profile apply, with captions and values
// from the profile.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/ask/TAskList.h"
#include "mainwindow/ask/TProfileAskList.h"
#include "mainwindow/frmmain/brxTIptcFields.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int AskLabelMargin = 26;
constexpr int AskCaptionMaxLength = 64;
// Dynamic property names that link widgets: a box carries a pointer to its label under the first,
// and the shared popup menu carries the box it was opened on under the second.
const char AskLabelProperty[] = "AskLabel";
const char PopupBoxProperty[] = "PopupComponent";

// Both BuildAskList and SaveAskList go through this, so the keys read and written stay the same.
// ANumber counts from 1: 3 with "CAPTION" gives "ASK.3.CAPTION".
QString ProfileKey(int ANumber, const char *AName)
{
    return QStringLiteral("ASK.") + QString::number(ANumber) + QLatin1Char('.') + QLatin1String(AName);
}

// The caption and the token in brackets, or the token alone.
QString LabelText(const TAskItem &AItem)
{
    // A caption "Event" on "@ASK2" reads "Event (@ASK2)".
    return AItem.FCaption.isEmpty() ? AItem.FIDstr : AItem.FCaption + QStringLiteral(" (") + AItem.FIDstr + u')';
}

} // namespace

// Must run before the other Ask methods here: it creates the two lists they dereference and the
// panel whose layout receives the rows. It adds no rows itself; BuildAskList does that.
void TfrmMain::BuildAskTab()
{
    FAskList = std::make_unique<TAskList>();
    FProfileAskList = std::make_unique<TProfileAskList>();

    tsAsk = new TsTabSheet(pcTabs);
    tsAsk->setObjectName(QStringLiteral("tsAsk"));
    pcTabs->addTab(tsAsk, QStringLiteral("Ask"));
    BRXTsSkinManager::SetSkinSection(tsAsk, QStringLiteral("FORM")); // the page in the form's colours
    auto *layout = new QVBoxLayout(tsAsk);
    pnlAskCtrls = new TsPanel(tsAsk);
    pnlAskCtrls->setObjectName(QStringLiteral("pnlAskCtrls"));
    auto *boxes = new QVBoxLayout(pnlAskCtrls);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setAlignment(Qt::AlignTop);
    layout->addWidget(pnlAskCtrls);

    auto *buttons = new QHBoxLayout;
    btnBuildAskList = new TsButton(QStringLiteral("Rebuild List"), tsAsk);
    btnBuildAskList->setObjectName(QStringLiteral("btnBuildAskList"));
    btnBuildAskList->setToolTip(QStringLiteral("Recreate the list of @ASK data entry text boxes"));
    btnClearDataAskList = new TsButton(QStringLiteral("Clear All Data"), tsAsk);
    btnClearDataAskList->setObjectName(QStringLiteral("btnClearDataAskList"));
    btnClearDataAskList->setToolTip(QStringLiteral("Clear all data from the @ASK data entry text boxes"));
    buttons->addWidget(btnBuildAskList);
    buttons->addWidget(btnClearDataAskList);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(btnBuildAskList, &QPushButton::clicked, this, &TfrmMain::btnBuildAskListClick);
    connect(btnClearDataAskList, &QPushButton::clicked, this, &TfrmMain::btnClearDataAskListClick);

    pumAskEdit = new QMenu(this);
    pumAskEdit->setObjectName(QStringLiteral("pumAskEdit"));
    mnuAskEditRename = pumAskEdit->addAction(QStringLiteral("Rename"));
    mnuAskEditRename->setObjectName(QStringLiteral("mnuAskEditRename"));
    mnuAskEditClear = pumAskEdit->addAction(QStringLiteral("Clear"));
    mnuAskEditClear->setObjectName(QStringLiteral("mnuAskEditClear"));
    // One menu serves all the boxes, so the target is looked up when an action fires, not when it
    // is connected. The result is null if no box has been recorded, which both handlers accept.
    const auto popupBox = [this] { return qobject_cast<QWidget *>(pumAskEdit->property(PopupBoxProperty).value<QObject *>()); };
    connect(mnuAskEditRename, &QAction::triggered, this, [this, popupBox] { mnuAskEditRenameClick(popupBox()); });
    connect(mnuAskEditClear, &QAction::triggered, this, [this, popupBox] { mnuAskEditClearClick(popupBox()); });
}

QLabel *TfrmMain::AskLabel(QWidget *ABox)
{
    return ABox ? qobject_cast<QLabel *>(ABox->property(AskLabelProperty).value<QObject *>()) : nullptr;
}

// Throws away all rows and list entries, then works in two passes: first collect the tokens in
// use, then make a row for each. Captions and values are read from the profile, so text typed
// since the last SaveAskList is not carried over.
void TfrmMain::BuildAskList()
{
    // Must come before the lists are cleared, since the items hold the pointers through which the
    // old rows are found. Deleting the row also deletes its child label and box and takes it out
    // of the panel's layout.
    for (int i = 0; i < FAskList->Count(); ++i)
        if (QWidget *box = FAskList->Item(i).FCtl)
            delete box->parentWidget(); // the row of label and box
    FAskList->Clear();
    FProfileAskList->Clear();

    std::vector<const TsEdit *> templates{edtFolder, edtFileName};
    for (const brxTIptcField &field : brxTIptcFields::All())
        templates.push_back(this->*field.FEdit);
    // number counts from 1 as in the profile keys, while TAskItemID and IDToStr count from 0,
    // hence the number - 1. Going upwards adds the items in token order.
    for (int number = 1; number <= AskItemCount; ++number) {
        const QString token = TAskList::IDToStr(number - 1);
        bool used = false;
        for (const TsEdit *edit : templates)
            used = used || edit->text().contains(token, Qt::CaseSensitive);
        // A token found in no template gets no entry and no box. Its profile keys are left alone,
        // so its caption and value come back if the token is used again.
        if (!used)
            continue;
        const QString caption = brxDBProfile()->GetKeyValStr(ProfileKey(number, "CAPTION"), QString());
        const QString value = brxDBProfile()->GetKeyValStr(ProfileKey(number, "VALUE"), QString());
        FAskList->Add(TAskItemID(number - 1), 0, value, caption);
        FProfileAskList->Add(TAskItemID(number - 1), 0, value, caption);
    }

    for (int i = 0; i < FAskList->Count(); ++i) {
        TAskItem &item = FAskList->Item(i);
        auto *row = new QWidget(pnlAskCtrls);
        auto *rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(2);
        auto *label = new QLabel(LabelText(item), row);
        label->setFont(pnlAskCtrls->font());
        label->setMinimumHeight(AskLabelMargin - 2);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        auto *box = new TsEdit(row);
        box->setObjectName(QStringLiteral("edtAsk") + QString::number(int(item.FID) + 1));
        // Tag is the position in FAskList, not the token number. If only numbers 1 and 3 are in
        // use, their boxes are named edtAsk1 and edtAsk3 but have Tags 0 and 1. The rename and
        // clear handlers index the list with it, so the list order must not change while the rows
        // exist.
        box->setProperty("Tag", i);
        box->setProperty(AskLabelProperty, QVariant::fromValue(static_cast<QObject *>(label)));
        box->setText(item.FVal);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint &APos) {
            // Recorded before the menu opens, so that Rename and Clear act on the box that was
            // right-clicked.
            pumAskEdit->setProperty(PopupBoxProperty, QVariant::fromValue(static_cast<QObject *>(box)));
            pumAskEdit->popup(box->mapToGlobal(APos));
        });
        // textEdited fires for typing by the user but not for setText or clear, so filling the
        // boxes here does not recalculate the path. Code that changes them must call CalcTestPath
        // itself, as the two button handlers do.
        connect(box, &QLineEdit::textEdited, this, &TfrmMain::CalcTestPath);
        rowLayout->addWidget(label);
        rowLayout->addWidget(box);
        pnlAskCtrls->layout()->addWidget(row);
        item.FCtl = box;
    }
}

void TfrmMain::btnBuildAskListClick()
{
    BuildAskList();
    CalcTestPath();
}

// Empties the values in both the items and their boxes. Captions stay, and the profile is not
// touched here.
void TfrmMain::btnClearDataAskListClick()
{
    for (int i = 0; i < FAskList->Count(); ++i) {
        TAskItem &item = FAskList->Item(i);
        item.FVal.clear();
        if (auto *box = qobject_cast<QLineEdit *>(item.FCtl.data()))
            box->clear();
    }
    CalcTestPath();
}

void TfrmMain::mnuAskEditRenameClick(QWidget *ABox)
{
    // A null box gives -1 and is turned away by the range check below, as is a Tag beyond the end
    // of the list.
    const int index = ABox ? ABox->property("Tag").toInt() : -1;
    if (index < 0 || index >= FAskList->Count())
        return;
    TAskItem &item = FAskList->Item(index);
    // The dialog edits a copy, so cancelling or entering only blanks leaves the item and its label
    // as they were. Trimming is used only for that test; the caption is stored as typed.
    QString caption = item.FCaption;
    if (!DlgInputString({TranslateText("Enter a readable caption for"), item.FIDstr}, CallerRect(),
                        AskCaptionMaxLength, caption, true) ||
        caption.trimmed().isEmpty())
        return;
    item.FCaption = caption;
    if (QLabel *label = AskLabel(ABox))
        label->setText(caption);
}

// Resets the caption to the token itself. The typed value stays, unlike with the Clear All Data
// button.
void TfrmMain::mnuAskEditClearClick(QWidget *ABox)
{
    const int index = ABox ? ABox->property("Tag").toInt() : -1;
    if (index < 0 || index >= FAskList->Count())
        return;
    TAskItem &item = FAskList->Item(index);
    item.FCaption = item.FIDstr;
    if (QLabel *label = AskLabel(ABox))
        label->setText(item.FIDstr);
}

// Writes captions and values under the keys BuildAskList reads. Only tokens now in the list are
// written; keys of the others keep what they had.
void TfrmMain::SaveAskList()
{
    for (int i = 0; i < FAskList->Count(); ++i) {
        const TAskItem &item = FAskList->Item(i);
        // Built from the item's ID, not from the loop index, because the list skips unused tokens:
        // with only 1 and 3 in use, index 1 is saved under "ASK.3.".
        const int number = int(item.FID) + 1;
        brxDBProfile()->SetKeyValStr(ProfileKey(number, "CAPTION"), item.FCaption);
        brxDBProfile()->SetKeyValStr(ProfileKey(number, "VALUE"), FAskList->FindIDValue(item.FID));
    }
}
