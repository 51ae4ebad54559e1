#include "catalogue/browser/TfrmImageBrowser.h"

#include "catalogue/browser/TframeImageBrowser.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/skin/BRXTsSkinManager.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TfrmImageBrowser> GImageBrowserForm;

constexpr int GlyphSize = 16;

// The title button's glyph: a square in the skin's global font colour.
QIcon TitleGlyph(const QColor &AColor)
{
    QPixmap glyph(GlyphSize, GlyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(GlyphSize - 1, GlyphSize - 1)), AColor);
    return QIcon(glyph);
}

QColor GlobalFontColor(const QWidget &AWindow)
{
    if (const BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager(); manager && manager->IsSkinned())
        return delphi::ColorToQColor(manager->SkinColors().GlobalFontColor());
    return AWindow.palette().color(QPalette::WindowText);
}

} // namespace

TfrmImageBrowser::TfrmImageBrowser(QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(QStringLiteral("frmImageBrowser"));
    setWindowTitle(QStringLiteral("Image Browser"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(300, 200);
    QFont font = this->font();
    font.setPointSize(9);
    setFont(font);
    // The browser frame fills the window once the main window puts it here.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    btnTitleMaximize = new QToolButton(this);
    btnTitleMaximize->setObjectName(QStringLiteral("btnTitleMaximize"));
    btnTitleMaximize->setAutoRaise(true);
    btnTitleMaximize->setIcon(TitleGlyph(GlobalFontColor(*this)));
    btnTitleMaximize->setIconSize(QSize(GlyphSize, GlyphSize));
    btnTitleMaximize->adjustSize();
    connect(btnTitleMaximize, &QToolButton::pressed, this, &TfrmImageBrowser::TitleButtonMouseDown);
    PlaceTitleButton();
}

TfrmImageBrowser::~TfrmImageBrowser() = default;

void TfrmImageBrowser::TitleButtonMouseDown()
{
    if (isMaximized()) {
        showNormal();
        return;
    }
    // Restoring the maximised window later gives this size.
    const QRect monitor = screen()->geometry();
    setGeometry(monitor.adjusted(RestoredInset, RestoredInset, -RestoredInset, -RestoredInset));
    showMaximized();
}

void TfrmImageBrowser::showEvent(QShowEvent *AEvent)
{
    if (!FPlaced) {
        FPlaced = true;
        LoadSettings();
    }
    brxTForm::showEvent(AEvent);
}

void TfrmImageBrowser::closeEvent(QCloseEvent *AEvent)
{
    SaveSettings();
    // The frame goes with the window, without saving its settings.
    if (TframeImageBrowser *frame = frameImageBrowser(); frame && isAncestorOf(frame))
        delete frame;
    brxTForm::closeEvent(AEvent);
    deleteLater();
}

void TfrmImageBrowser::resizeEvent(QResizeEvent *AEvent)
{
    brxTForm::resizeEvent(AEvent);
    PlaceTitleButton();
}

void TfrmImageBrowser::childEvent(QChildEvent *AEvent)
{
    brxTForm::childEvent(AEvent);
    // The frame arrives later and would cover the button.
    if (AEvent->added() && btnTitleMaximize && AEvent->child() != btnTitleMaximize)
        btnTitleMaximize->raise();
}

void TfrmImageBrowser::PlaceTitleButton()
{
    btnTitleMaximize->move(width() - btnTitleMaximize->width() - 4, 4);
    btnTitleMaximize->raise();
}

TfrmImageBrowser *OpenImageBrowserForm(brxTMainForm *AHost)
{
    if (!GImageBrowserForm) {
        TfrmImageBrowser *window = brxCreateForm<TfrmImageBrowser>(AHost).release(); // freed when closed
        if (AHost)
            AHost->ConfigureToolWindow(*window, brxTForm::DefaultMagneticMargin);
        window->FMagneticEnabled = false;
        GImageBrowserForm = window;
    }
    GImageBrowserForm->show();
    return GImageBrowserForm;
}

TfrmImageBrowser *frmImageBrowser()
{
    return GImageBrowserForm;
}
