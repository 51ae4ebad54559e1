#include "foundation/windows/TfrmLiveViewExt.h"

#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TfrmLiveViewExt> GLiveViewExt;

constexpr int GlyphSize = 16;

// A square in the window's text colour: the skin's font colour once a skin is active.
QIcon MaximizeGlyph(const QColor &AColor)
{
    QPixmap glyph(GlyphSize, GlyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.fillRect(QRect(0, 0, GlyphSize - 1, GlyphSize - 1), AColor);
    return QIcon(glyph);
}

} // namespace

TfrmLiveViewExt::TfrmLiveViewExt(QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(QStringLiteral("frmLiveViewExt"));
    setWindowTitle(QStringLiteral("Live View"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(300, 200);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    // The live-view frame fills the window once the main window puts it here.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    btnMaximize = new QToolButton(this);
    btnMaximize->setObjectName(QStringLiteral("btnMaximize"));
    btnMaximize->setAutoRaise(true);
    btnMaximize->setIcon(MaximizeGlyph(palette().color(QPalette::WindowText)));
    btnMaximize->setIconSize(QSize(GlyphSize, GlyphSize));
    btnMaximize->adjustSize();
    connect(btnMaximize, &QToolButton::clicked, this, &TfrmLiveViewExt::ToggleMaximized);
    PlaceMaximizeButton();
}

void TfrmLiveViewExt::ToggleMaximized()
{
    if (isMaximized()) {
        showNormal();
        return;
    }
    const QRect monitor = screen()->geometry();
    setGeometry(monitor.adjusted(RestoredInset, RestoredInset, -RestoredInset, -RestoredInset));
    showMaximized();
}

void TfrmLiveViewExt::closeEvent(QCloseEvent *AEvent)
{
    SavePlacement();
    brxTForm::closeEvent(AEvent);
    if (FOnAttach)
        FOnAttach();
}

void TfrmLiveViewExt::resizeEvent(QResizeEvent *AEvent)
{
    brxTForm::resizeEvent(AEvent);
    PlaceMaximizeButton();
}

void TfrmLiveViewExt::childEvent(QChildEvent *AEvent)
{
    brxTForm::childEvent(AEvent);
    // The live-view frame arrives later and would cover the button.
    if (AEvent->added() && btnMaximize && AEvent->child() != btnMaximize)
        btnMaximize->raise();
}

void TfrmLiveViewExt::PlaceMaximizeButton()
{
    btnMaximize->move(width() - btnMaximize->width() - 4, 4);
    btnMaximize->raise();
}

TfrmLiveViewExt *CreateLiveViewExt(brxTMainForm *AHost)
{
    if (GLiveViewExt)
        return GLiveViewExt;
    // Owned by the main window and freed with it.
    TfrmLiveViewExt *window = brxCreateForm<TfrmLiveViewExt>(AHost).release();
    AHost->ConfigureToolWindow(*window, brxTForm::DefaultMagneticMargin);
    window->LoadPlacement();
    window->hide();
    GLiveViewExt = window;
    return window;
}

TfrmLiveViewExt *frmLiveViewExt()
{
    return GLiveViewExt;
}
