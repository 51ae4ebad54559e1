/*
 * Builds a small fixed window of program details and keeps at most one of it open through
 * ShowAbout. The constructor lays out empty labels and stores the texts; showEvent fills them in
 * and restores the position, and the destructor saves it. Closing deletes the window, so the next
 * ShowAbout builds a new one.
 */
#include "foundation/windows/TfrmAbout.h"

#include "foundation/app/brxTAppContext.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/help/brxTHelpLinks.h"
#include "foundation/help/brxWebAddresses.h"
#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsWebLabel.h"
#include "foundation/windows/brxCopyright.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is deleted, so it cannot dangle after a close.
QPointer<TfrmAbout> GAbout;

// ALayout must already sit on a widget, because that widget becomes the label's parent and so its
// owner.
template <class TLabel> TLabel *AddLabel(QVBoxLayout *ALayout, const char *AName)
{
    auto *label = new TLabel(ALayout->parentWidget());
    label->setObjectName(QLatin1String(AName));
    ALayout->addWidget(label);
    return label;
}

} // namespace

TfrmAbout::TfrmAbout(const brxTAppContext &AContext, QWidget *AOwner)
    : brxTForm(AOwner), FFullName(AContext.FFullName), FBuild(AContext.FBuild)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    // CustomizeWindowHint drops the default title-bar buttons, and only the title is asked for
    // again.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(567, 190);
    SetColor(Qt::white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    lblAppContext = AddLabel<BRXTsLabel>(layout, "lblAppContext");
    QFont title = lblAppContext->font();
    title.setPixelSize(16);
    title.setBold(true);
    lblAppContext->setFont(title);
    lblAbout = AddLabel<BRXTsLabel>(layout, "lblAbout");
    lblSite = AddLabel<TsWebLabel>(layout, "lblSite");
    lblCopyright = AddLabel<BRXTsLabel>(layout, "lblCopyright");
    layout->addStretch(1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    btnClose = new TsButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    footer->addWidget(btnClose);
    layout->addLayout(footer);

    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // The label reports a clicked link instead of opening it, so the handler has to do that.
    connect(lblSite, &QLabel::linkActivated, this, [](const QString &ALink) { OpenURL(ALink); });
}

TfrmAbout::~TfrmAbout()
{
    SavePlacement();
}

void TfrmAbout::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    LoadPlacement();
    // The year is read at each show, not at construction.
    lblCopyright->setText(CopyrightText(QDate::currentDate().year()));
    lblAppContext->setText(FFullName);
    lblAbout->setText(FBuild);
    const QString site = QString::fromLatin1(brxWebAddresses::MakerSite);
    lblSite->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(site));
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        manager->Refresh(false, this);
}

void TfrmAbout::keyPressEvent(QKeyEvent *AEvent)
{
    // Escape is used up here; other keys go on to the base class.
    if (AEvent->key() == Qt::Key_Escape) {
        close();
        return;
    }
    brxTForm::keyPressEvent(AEvent);
}

TfrmAbout *ShowAbout(brxTMainForm *AHost, const brxTAppContext &AContext)
{
    // While a window is open, AContext is ignored and the existing one is only shown and raised.
    if (!GAbout) {
        // Owned by the main window; closing frees it and empties the reference.
        TfrmAbout *about = brxCreateForm<TfrmAbout>(AContext, AHost).release();
        about->setAttribute(Qt::WA_DeleteOnClose);
        AHost->ConfigureToolWindow(*about, brxTForm::DefaultMagneticMargin);
        GAbout = about;
    }
    GAbout->show();
    GAbout->raise();
    return GAbout;
}

TfrmAbout *frmAbout()
{
    return GAbout;
}
