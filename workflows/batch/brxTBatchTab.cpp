/*
 * Builds the batch tab as four collapsible sections in one scroll area and passes user actions on
 * to the shooting object, which holds the logic. The Build functions create the controls, and
 * AddSection puts each content into a section, records the pair in FSections and watches the
 * section for resizes. ConnectHandlers has to run after them because it uses those controls. When
 * a section collapses or opens, ccBatchCollapseChanged works out the height of the scrolled
 * content anew. The remaining functions let callers read, fill, empty and focus the edits.
 */
#include "workflows/batch/brxTBatchTab.h"

#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/brxTCollapsibleContainer.h"
#include "foundation/widgets/brxTPropertyValues.h"
#include "platform/dataset/brxTDBGrid.h"
#include "foundation/forms/brxTMainForm.h"
#include "workflows/batch/TfrmBatchEditor.h"
#include "workflows/batch/brxTBatchResults.h"
#include "workflows/batch/brxTBatchRow.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room around a section's content, and the grid's first height.
constexpr int ContentMargin = 6;
constexpr int GridHeight = 220;
constexpr int ImagesHeight = 160;

// Hands the widget back with its own type, so that a control can be created, named and stored in
// one expression.
template <class T> T *Named(T *AWidget, const char *AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

// The button has no parent yet; it gets its owner when its row is added to the layout of a panel.
TsButton *Button(const char *AName, const char *ACaption)
{
    return Named(new TsButton(QLatin1String(ACaption)), AName);
}

} // namespace

brxTBatchTab::brxTBatchTab(brxTBatchShooting &AShooting, brxTMainForm *AEditorHost, QWidget *AParent)
    : QWidget(AParent), FShooting(AShooting), FEditorHost(AEditorHost)
{
    setObjectName(QStringLiteral("tsBatch"));
    sbBatch = Named(new QScrollArea(this), "sbBatch");
    // The content follows the width of the viewport, which is why no horizontal scroll bar is
    // needed. Its height is kept up by ccBatchCollapseChanged.
    sbBatch->setWidgetResizable(true);
    sbBatch->setFrameShape(QFrame::NoFrame);
    sbBatch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(sbBatch);

    FScrolled = new QWidget;
    auto *column = new QVBoxLayout(FScrolled);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ccBatchActive = AddSection(FScrolled, "ccBatchActive", "Active", BuildActive(), 0);
    ccBatchBatchID = AddSection(FScrolled, "ccBatchBatchID", "BatchID", BuildBatchID(), 1);
    ccBatchData = AddSection(FScrolled, "ccBatchData", "Data", BuildData(), 2);
    ccBatchImages = AddSection(FScrolled, "ccBatchImages", "Images", BuildImages(), 3);
    // Takes the spare room when the viewport is higher than the sections, which keeps them
    // together at the top.
    column->addStretch(1);
    sbBatch->setWidget(FScrolled);

    // Possible only now that BuildActive has made the list.
    FShooting.SetResultsList(pvBatchResults);
    ConnectHandlers();
    // First real run: while the sections were being added, the check on ccBatchImages made it
    // return at once.
    ccBatchCollapseChanged();
}

brxTBatchTab::~brxTBatchTab() = default;

brxTCollapsibleContainer *brxTBatchTab::AddSection(QWidget *AScrolled, const char *AName, const char *ATitle,
                                                   QWidget *AContent, std::size_t AIndex)
{
    auto *section = Named(new brxTCollapsibleContainer(AScrolled), AName);
    section->SetTitleText(QLatin1String(ATitle));
    AContent->setParent(section);
    // Recorded before the event filter is installed, because the filter looks up the content of a
    // resized section in FSections.
    FSections[AIndex] = {section, AContent};
    PlaceContent(FSections[AIndex]);
    section->Loaded();
    section->installEventFilter(this);
    section->SetOnCollapseChanged([this](QObject *) { ccBatchCollapseChanged(); });
    // The cast relies on the constructor having given AScrolled a QVBoxLayout before the first
    // section is added.
    static_cast<QVBoxLayout *>(AScrolled->layout())->addWidget(section);
    return section;
}

// Sections place their content at positions of its own: the content keeps its height and
// follows the section's width.
void brxTBatchTab::PlaceContent(const TSection &ASection)
{
    // With a margin of 6 the content starts 3 below the header, and a section 200 wide leaves 200
    // - 12 = 188 for it. A section narrower than 12 gives width 0 instead of a negative one.
    const int top = ASection.FContainer->HeaderHeight() + ContentMargin / 2;
    const int width = std::max(0, ASection.FContainer->width() - 2 * ContentMargin);
    const QWidget *content = ASection.FContent;
    // A fixed height makes minimum and maximum equal, so the clamp returns it whatever the size
    // hint says: the images panel gets its 160 even while it is empty.
    const int height = std::clamp(content->sizeHint().height(), content->minimumHeight(), content->maximumHeight());
    ASection.FContent->setGeometry(ContentMargin, top, width, height);
}

bool brxTBatchTab::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Resize) {
        // The search edit is watched by this filter too; its resizes match no section and change
        // nothing.
        for (const TSection &section : FSections) {
            if (section.FContainer == AWatched)
                PlaceContent(section);
        }
    } else if (AEvent->type() == QEvent::FocusOut && AWatched == edtBatchSearch) {
        FShooting.edtBatchSearchExit(edtBatchSearch->text());
    } else if (AEvent->type() == QEvent::KeyPress && AWatched == edtBatchSearch) {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moving the focus sends the edit a FocusOut, which comes back through this filter and
            // clears a blank search. Returning true then ends the key press here, so the edit does
            // not handle it as well.
            grdSetup->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

QWidget *brxTBatchTab::BuildActive()
{
    pvBatchResults = Named(new brxTPropertyValues, "pvBatchResults");
    // The list is made exactly as high as its rows, so none is cut off: five rows of 20 with a
    // frame of 1 would give 5 * 20 + 2 = 102.
    const int rows = static_cast<int>(brxTBatchResults::Names().size());
    pvBatchResults->setFixedHeight(rows * pvBatchResults->RowHeight() + 2 * pvBatchResults->frameWidth());
    return pvBatchResults;
}

QWidget *brxTBatchTab::BuildBatchID()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    edtEnterBatchID = Named(new TsEdit, "edtEnterBatchID");
    // Typing is limited; an id from the grid or the scanner may be longer and stays whole.
    edtEnterBatchID->SetTypingLimit(BatchIDMaxLength);
    layout->addWidget(edtEnterBatchID);
    auto *buttons = new QHBoxLayout;
    btnBatchActivate = Button("btnBatchActivate", "Activate");
    btnBatchClear = Button("btnBatchClear", "Clear");
    cbShootAfterBatchActivate = Named(new TsCheckBox(QStringLiteral("Auto")), "cbShootAfterBatchActivate");
    // Set from the settings once, when the tab is built; a later change of the setting elsewhere
    // is not followed here.
    cbShootAfterBatchActivate->setChecked(FShooting.Settings().FBatchShootAfterActivation);
    btnBatchSource = Button("btnBatchSource", "Source...");
    buttons->addWidget(btnBatchActivate);
    buttons->addWidget(btnBatchClear);
    buttons->addWidget(cbShootAfterBatchActivate);
    buttons->addStretch(1);
    buttons->addWidget(btnBatchSource);
    // The row was made without a parent, so this is the step that makes its buttons children of
    // the panel.
    layout->addLayout(buttons);
    return panel;
}

QWidget *brxTBatchTab::BuildData()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *search = new QHBoxLayout;
    edtBatchSearch = Named(new TsEdit, "edtBatchSearch");
    edtBatchSearch->setPlaceholderText(QStringLiteral("Search..."));
    btnClearFilter = Button("btnClearFilter", "Clear");
    search->addWidget(edtBatchSearch, 1);
    search->addWidget(btnClearFilter);
    layout->addLayout(search);
    grdSetup = Named(new brxTDBGrid, "grdSetup");
    // The grid shows the setup's own data source. Loading and searching therefore happen in the
    // setup, and this tab never fills the grid itself.
    grdSetup->SetDataSource(&FShooting.Setup().dsSetup());
    QStringList fields{QStringLiteral("JOB"), QStringLiteral("BID")};
    // Counts from 1 because the column names do: the last pass, i = 9, adds BD9. The key column ID
    // is left out of the list and so is not shown as a field.
    for (int i = 1; i <= brxTBatchRow::DescCount; ++i)
        fields << QStringLiteral("BD%1").arg(i);
    grdSetup->SetFields(fields);
    grdSetup->setFixedHeight(GridHeight);
    layout->addWidget(grdSetup);
    return panel;
}

QWidget *brxTBatchTab::BuildImages()
{
    pnlBatchImages = Named(new QWidget, "pnlBatchImages");
    pnlBatchImages->setFixedHeight(ImagesHeight);
    return pnlBatchImages;
}

void brxTBatchTab::ConnectHandlers()
{
    connect(btnBatchActivate, &QPushButton::clicked, this, &brxTBatchTab::btnBatchActivateClick);
    // Passes false, unlike the Activate button, so the focus stays in the edit and the next id can
    // be typed at once.
    connect(edtEnterBatchID, &QLineEdit::returnPressed, this, [this] { FShooting.btnBatchActivateClick(false); });
    connect(btnBatchClear, &QPushButton::clicked, this, [this] { FShooting.btnBatchClearClick(); });
    // Unlike toggled, clicked is not emitted by setChecked, so only a user's click writes the
    // setting.
    connect(cbShootAfterBatchActivate, &QCheckBox::clicked, this, &brxTBatchTab::cbShootAfterBatchActivateClick);
    connect(btnBatchSource, &QPushButton::clicked, this, &brxTBatchTab::btnBatchSourceClick);
    // textChanged also fires when the program changes the text, which is why ClearBatchSearchText
    // has to block the edit's signals.
    connect(edtBatchSearch, &QLineEdit::textChanged, this,
            [this](const QString &AText) { FShooting.edtBatchSearchChange(AText); });
    edtBatchSearch->installEventFilter(this);
    connect(btnClearFilter, &QPushButton::clicked, this, [this] { FShooting.btnClearFilterClick(); });
    connect(grdSetup, &QAbstractItemView::doubleClicked, this, [this] { FShooting.ActivateCurrentRow(); });
    connect(grdSetup, &brxTDBGrid::EnterPressed, this, [this] { FShooting.ActivateCurrentRow(); });
}

QString brxTBatchTab::EnteredBatchID() const
{
    return edtEnterBatchID->text();
}

void brxTBatchTab::SetEnteredBatchID(const QString &AText)
{
    edtEnterBatchID->SetProgramText(AText);
}

// Emptied without its change handler: the caller is clearing the search itself.
void brxTBatchTab::ClearBatchSearchText()
{
    const QSignalBlocker blocker(edtBatchSearch);
    edtBatchSearch->clear();
}

void brxTBatchTab::FocusBatchControl(brxTBatchHost::TFocus AControl)
{
    // Both branches of the conditional need a common type; the cast to QWidget supplies it for the
    // button and the edit.
    QWidget *target = AControl == brxTBatchHost::TFocus::ActivateButton ? static_cast<QWidget *>(btnBatchActivate)
                                                                        : edtEnterBatchID;
    target->setFocus(Qt::OtherFocusReason);
}

void brxTBatchTab::btnBatchActivateClick()
{
    FShooting.btnBatchActivateClick(true);
}

void brxTBatchTab::btnBatchSourceClick()
{
    ShowBatchEditor(FEditorHost, FShooting);
}

void brxTBatchTab::cbShootAfterBatchActivateClick()
{
    // Stored at once, and read again at each activation, so the next scan or grid row already
    // follows the new choice.
    FShooting.Settings().FBatchShootAfterActivation = cbShootAfterBatchActivate->isChecked();
}

// The sections stand one below the other from the top, so the bottom of the thumbnails
// section is the sum of their heights. The content is resized and laid out at once, so
// the sections stand at their new places when the handler returns.
void brxTBatchTab::ccBatchCollapseChanged()
{
    // Null until the last section has been made. A section may report a change before that, when
    // FSections still has entries without a container.
    if (!ccBatchImages)
        return;
    int bottom = ScrollMargin;
    for (const TSection &section : FSections)
        bottom += section.FContainer->height();
    // The minimum height keeps the scroll area from squeezing the sections into a low viewport.
    // With a bottom of 720, a viewport of 500 leaves the content at 720 and scrolls, while one of
    // 900 stretches it to 900.
    FScrolled->setMinimumHeight(bottom);
    FScrolled->resize(FScrolled->width(), std::max(bottom, sbBatch->viewport()->height()));
    FScrolled->layout()->activate();
}
