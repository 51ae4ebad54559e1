/*
 * Edits the field list and file type filter of a thumbnail strip through two lists and three check
 * boxes. The opener loads the stored texts with SetCompiledText and SetExtFilter and reads the
 * results back with the matching getters. In between, each user action that changes the display
 * list ends in Compile, which translates the rows back, joins them into the stored text and hands
 * them to the strip. The check boxes do not take part in that: their state is read only when
 * GetExtFilter is called.
 */
#include "catalogue/browser/TfrmThumbstripConfigure.h"

#include "catalogue/browser/brxTThumbStripExtFilter.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTMonitorMetrics.h"
#include "catalogue/views/brxTThumbStripKeywords.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsLabel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Does not own the window: it holds the one created last and turns null when that one is freed.
QPointer<TfrmThumbstripConfigure> GThumbstripConfigure;

const QColor ListBackground(0x1A, 0x1A, 0x1A);
const QColor ListText(0xC4, 0xC4, 0xC4);

// Rows of the window's item height.
class TItemHeightDelegate : public QStyledItemDelegate
{
public:
    TItemHeightDelegate(const int &AHeight, QObject *AParent) : QStyledItemDelegate(AParent), FHeight(AHeight) {}

    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        return {QStyledItemDelegate::sizeHint(AOption, AIndex).width(), FHeight};
    }

private:
    // A reference to the window's own height value, so a change made in showEvent counts at the
    // next layout without a new delegate. The value must live as long as the delegate.
    const int &FHeight;
};

// Without a translation object the text is taken as already being the stored keyword.
QString TranslateBack(const QString &AText)
{
    brxTDBTranslation *translation = brxDBTranslation();
    return translation ? translation->TranslateBack(AText) : AText;
}

// The dark designed look of both lists; a theme paints them as edits.
QListWidget *MakeList(const QString &AName, QWidget *AParent)
{
    auto *list = new QListWidget(AParent);
    list->setObjectName(AName);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, ListBackground);
    palette.setColor(QPalette::Text, ListText);
    list->setPalette(palette);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(9);
    list->setFont(font);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    BRXTsSkinManager::SetSkinSection(list, QStringLiteral("EDIT"));
    return list;
}

TsButton *MakeButton(const QString &AName, const QString &ACaption, QWidget *AParent)
{
    auto *button = new TsButton(ACaption, AParent);
    button->setObjectName(AName);
    return button;
}

TsCheckBox *MakeCheckBox(const QString &AName, const QString &ACaption, QWidget *AParent)
{
    auto *box = new TsCheckBox(ACaption, AParent);
    box->setObjectName(AName);
    return box;
}

// Adding the list to the layout makes the column its parent, whatever parent it was created with.
// The stretch of 1 gives the list the height that the caption leaves over.
QWidget *Titled(const QString &ACaption, QListWidget *AList, QWidget *AParent)
{
    auto *column = new QWidget(AParent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TsLabel(ACaption, column));
    layout->addWidget(AList, 1);
    return column;
}

} // namespace

TfrmThumbstripConfigure::TfrmThumbstripConfigure(QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(QStringLiteral("frmThumbstripConfigure"));
    setWindowTitle(QStringLiteral("Configure Thumbstrip"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(512, 200);
    resize(512, 500);

    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QHBoxLayout;
    cbExtJPG = MakeCheckBox(QStringLiteral("cbExtJPG"), QStringLiteral("Show JPG"), this);
    cbExtRAW = MakeCheckBox(QStringLiteral("cbExtRAW"), QStringLiteral("Show RAW"), this);
    cbExtMOV = MakeCheckBox(QStringLiteral("cbExtMOV"), QStringLiteral("Show MOV"), this);
    for (TsCheckBox *box : {cbExtJPG, cbExtRAW, cbExtMOV})
        boxes->addWidget(box);
    boxes->addStretch(1);
    layout->addLayout(boxes);

    auto *lists = new QHBoxLayout;
    lbDisplay = MakeList(QStringLiteral("lbDisplay"), this);
    lbAvailable = MakeList(QStringLiteral("lbAvailable"), this);
    auto *buttons = new QVBoxLayout;
    btnAdd = MakeButton(QStringLiteral("btnAdd"), QStringLiteral("<"), this);
    btnRemove = MakeButton(QStringLiteral("btnRemove"), QStringLiteral(">"), this);
    btnUp = MakeButton(QStringLiteral("btnUp"), QStringLiteral("Up"), this);
    btnDown = MakeButton(QStringLiteral("btnDown"), QStringLiteral("Down"), this);
    btnClear = MakeButton(QStringLiteral("btnClear"), QStringLiteral("Clear"), this);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnRemove);
    buttons->addSpacing(16);
    buttons->addWidget(btnUp);
    buttons->addWidget(btnDown);
    buttons->addSpacing(32);
    buttons->addWidget(btnClear);
    buttons->addStretch(1);
    lists->addWidget(Titled(QStringLiteral("Display"), lbDisplay, this), 1);
    lists->addLayout(buttons);
    lists->addWidget(Titled(QStringLiteral("Available"), lbAvailable, this), 1);
    layout->addLayout(lists, 1);

    auto *footer = new QHBoxLayout;
    btnClose = MakeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), this);
    footer->addStretch(1);
    footer->addWidget(btnClose);
    layout->addLayout(footer);

    // A view does not take ownership of its delegate, so each list is made the parent of its own
    // one and frees it.
    for (QListWidget *list : {lbDisplay, lbAvailable})
        list->setItemDelegate(new TItemHeightDelegate(FItemHeight, list));

    connect(btnAdd, &QPushButton::clicked, this, &TfrmThumbstripConfigure::btnAddClick);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmThumbstripConfigure::btnRemoveClick);
    connect(btnUp, &QPushButton::clicked, this, &TfrmThumbstripConfigure::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfrmThumbstripConfigure::btnDownClick);
    connect(btnClear, &QPushButton::clicked, this, &TfrmThumbstripConfigure::btnClearClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // The slots drop the item that the signal carries and work on the current row, which the
    // double click has just selected.
    connect(lbAvailable, &QListWidget::itemDoubleClicked, this, &TfrmThumbstripConfigure::btnAddClick);
    connect(lbDisplay, &QListWidget::itemDoubleClicked, this, &TfrmThumbstripConfigure::btnRemoveClick);

    // Filled at once, so the lists work before the window is first shown.
    FillAvailable();
}

TfrmThumbstripConfigure::~TfrmThumbstripConfigure() = default;

int TfrmThumbstripConfigure::ItemHeightFor(int APixelsPerInch)
{
    // Scales 16 pixels at 96 per inch and never goes below 16: 144 gives 24 and 192 gives 32,
    // while 72 would give 12 and is raised to 16.
    return std::max(16, delphi::MulDiv(16, APixelsPerInch, 96));
}

void TfrmThumbstripConfigure::showEvent(QShowEvent *AEvent)
{
    LoadPlacement();
    // Filled again at each show, so the rows are translated anew. Clearing the list also drops its
    // selection, so btnAdd does nothing until a row is picked.
    FillAvailable();
    // Measured after LoadPlacement, since the placement can put the window on a different monitor.
    FItemHeight = ItemHeightFor(brxTMonitorMetrics::PixelsPerInch(this));
    // The delegates do not announce the new height, so both lists have to be laid out again to use
    // it.
    for (QListWidget *list : {lbDisplay, lbAvailable})
        list->doItemsLayout();
    brxTForm::showEvent(AEvent);
}

void TfrmThumbstripConfigure::closeEvent(QCloseEvent *AEvent)
{
    SavePlacement();
    brxTForm::closeEvent(AEvent);
}

void TfrmThumbstripConfigure::FillAvailable()
{
    lbAvailable->clear();
    for (const brxTThumbStripKeywords::TKeyword &keyword : brxTThumbStripKeywords::All())
        lbAvailable->addItem(TranslateText(QLatin1String(keyword.FKeyword)));
}

void TfrmThumbstripConfigure::AppendDisplay(const QString &AText)
{
    lbDisplay->addItem(AText);
}

// Loads the rows without compiling: FCompiledTextStr and the strip stay as they are until a user
// action or GetCompiledText. Unlike AddAvailable it does not look for duplicates, so a keyword
// stored twice gives two rows.
void TfrmThumbstripConfigure::SetCompiledText(const QString &AValue)
{
    lbDisplay->clear();
    // Empty parts are skipped, so "A,,B" gives two rows and an empty text leaves the list empty.
    for (const QString &part : AValue.split(QLatin1Char(','), Qt::SkipEmptyParts))
        AppendDisplay(TranslateText(part));
}

QString TfrmThumbstripConfigure::GetCompiledText()
{
    // Compiled afresh, because SetCompiledText leaves the string untouched; as a side effect the
    // strip gets its template again.
    Compile();
    return FCompiledTextStr;
}

void TfrmThumbstripConfigure::SetExtFilter(const QString &AValue)
{
    brxTThumbStripExtFilter filter;
    // Parsed into a local value first, so the boxes are touched only after the whole text was
    // understood.
    if (!brxTThumbStripExtFilter::FromText(AValue, filter))
        return;
    cbExtJPG->setChecked(filter.FJPG);
    cbExtRAW->setChecked(filter.FRAW);
    cbExtMOV->setChecked(filter.FMOV);
}

QString TfrmThumbstripConfigure::GetExtFilter() const
{
    // The states go in by position, so their order has to match the fields of the filter: JPG,
    // RAW, MOV.
    return brxTThumbStripExtFilter{cbExtJPG->isChecked(), cbExtRAW->isChecked(), cbExtMOV->isChecked()}.Text();
}

void TfrmThumbstripConfigure::AddAvailable()
{
    const QListWidgetItem *selected = lbAvailable->currentItem();
    // A list can have a current row that is not selected, for instance after Ctrl+click, so both
    // are checked.
    if (!selected || !selected->isSelected())
        return;
    const QString text = selected->text();
    // Each item may be displayed once. The translated texts are compared without regard to case,
    // and a match leaves the list and the strip as they were.
    for (int i = 0; i < lbDisplay->count(); ++i)
        if (lbDisplay->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return;
    AppendDisplay(text);
    Compile();
}

void TfrmThumbstripConfigure::SelectFirstAvailableAndAdd()
{
    if (lbAvailable->count() == 0)
        return;
    // In single selection mode this also selects the row, which AddAvailable requires before it
    // adds anything.
    lbAvailable->setCurrentRow(0);
    AddAvailable();
}

void TfrmThumbstripConfigure::btnAddClick()
{
    AddAvailable();
}

void TfrmThumbstripConfigure::btnRemoveClick()
{
    const int row = lbDisplay->currentRow();
    if (row < 0 || !lbDisplay->item(row)->isSelected())
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lbDisplay->takeItem(row);
    // The selection moves to the row above: removing row 3 selects row 2, and removing row 0
    // selects the new row 0. If the last item went, the first available keyword takes its place.
    if (lbDisplay->count() > 0)
        lbDisplay->setCurrentRow(std::max(0, row - 1));
    else
        SelectFirstAvailableAndAdd();
    // Needed for the branch that only moved the selection; the other one normally compiles through
    // AddAvailable already.
    Compile();
}

// Swaps neighbouring rows in either direction. With A, B, C and a move from 0 to 1, taking A
// leaves B, C, and inserting it at 1 gives B, A, C. Rows further apart would not be swapped: the
// item would move and those between would shift.
void TfrmThumbstripConfigure::Exchange(int AFrom, int ATo)
{
    QListWidgetItem *item = lbDisplay->takeItem(AFrom);
    lbDisplay->insertItem(ATo, item);
    // Selects the moved item at its new place, so repeated clicks on Up or Down carry the same
    // item along.
    lbDisplay->setCurrentRow(ATo);
    Compile();
}

void TfrmThumbstripConfigure::btnUpClick()
{
    const int row = lbDisplay->currentRow();
    // Row 0 has nothing above it, and -1 means that there is no current row.
    if (row > 0 && lbDisplay->item(row)->isSelected())
        Exchange(row, row - 1);
}

void TfrmThumbstripConfigure::btnDownClick()
{
    const int row = lbDisplay->currentRow();
    if (row >= 0 && row < lbDisplay->count() - 1 && lbDisplay->item(row)->isSelected())
        Exchange(row, row + 1);
}

void TfrmThumbstripConfigure::btnClearClick()
{
    lbDisplay->clear();
    SelectFirstAvailableAndAdd();
    // Covers an empty Available list, where nothing is added and AddAvailable does not compile;
    // the strip then gets an empty template.
    Compile();
}

void TfrmThumbstripConfigure::Compile()
{
    QStringList fields;
    for (int i = 0; i < lbDisplay->count(); ++i)
        fields << TranslateBack(lbDisplay->item(i)->text());
    // The comma is the separator that SetCompiledText splits at, so a keyword must not contain
    // one.
    FCompiledTextStr = fields.join(QLatin1Char(','));
    // Null when no strip was given or when it has been destroyed since; the text is compiled all
    // the same.
    if (FThumbstrip)
        FThumbstrip->SetTemplate(fields);
}

std::unique_ptr<TfrmThumbstripConfigure> CreateThumbstripConfigure(brxTMainForm *AOwner, brxTDBThumbStrip *AStrip)
{
    auto window = brxCreateForm<TfrmThumbstripConfigure>(AOwner);
    if (AOwner)
        AOwner->ConfigureToolWindow(*window, brxTForm::DefaultMagneticMargin);
    // Set after construction, so building the window and filling its lists does not touch the
    // strip.
    window->FThumbstrip = AStrip;
    GThumbstripConfigure = window.get();
    return window;
}

TfrmThumbstripConfigure *frmThumbstripConfigure()
{
    return GThumbstripConfigure;
}
