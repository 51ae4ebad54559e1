/*
 * Shows start-up progress in a frameless window that needs no skin, taking its three colours from
 * the saved settings. ShowSplash creates the single instance, UpdateStatus moves it on from step
 * to step, and CloseSplash closes it, which also frees it. The constructor fills in the fixed
 * texts, so only the status line and the gauge change later.
 */
#include "foundation/windows/TfrmSplashScreen.h"

#include "foundation/app/brxTAppContext.h"
#include "foundation/settings/TSettings.h"
#include "foundation/windows/brxCopyright.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Follows the window's life: it is null again once the window is deleted, however it was closed.
QPointer<TfrmSplashScreen> GSplash;

constexpr int ManufacturerCanon = 1;

// ALayout must already be set on a widget, since the label takes its parent from there. Only the
// WindowText role is changed, so the label keeps the rest of its palette.
QLabel *AddLabel(QVBoxLayout *ALayout, const char *AName, int APixelSize, const QColor &AColor)
{
    auto *label = new QLabel(ALayout->parentWidget());
    label->setObjectName(QLatin1String(AName));
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(APixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AColor);
    label->setPalette(palette);
    ALayout->addWidget(label);
    return label;
}

} // namespace

TfrmSplashScreen::TfrmSplashScreen(const TSettings &ASettings, const brxTAppContext &AContext)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    setFixedSize(353, 166);
    const QColor main = delphi::ColorToQColor(ASettings.FRecentThemeMainColor);
    const QColor text = delphi::ColorToQColor(ASettings.FRecentThemeTextColor);
    const QColor disabled = delphi::ColorToQColor(ASettings.FRecentThemeDisabledTextColor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, main);
    setPalette(palette);
    // Without this a child widget would not paint the Window colour set just above; here it makes
    // the background explicit.
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 12, 9, 6);
    layout->setSpacing(4);
    lblTitle = AddLabel(layout, "lblTitle", 32, text);
    lblVersion = AddLabel(layout, "lblVersion", 16, text);
    layout->addStretch(1);
    lblStatus = AddLabel(layout, "lblStatus", 12, text);

    gaStatus = new QProgressBar(this);
    gaStatus->setObjectName(QStringLiteral("gaStatus"));
    gaStatus->setRange(0, 100);
    gaStatus->setValue(0);
    gaStatus->setTextVisible(false);
    gaStatus->setFixedHeight(20);
    // The chunk, the filled part of the gauge, takes the text colour and the rest the disabled
    // colour.
    gaStatus->setStyleSheet(QStringLiteral("QProgressBar { background-color: %1; border: none; }"
                                           "QProgressBar::chunk { background-color: %2; }")
                                .arg(disabled.name(), text.name()));
    layout->addWidget(gaStatus);
    lblCopyright = AddLabel(layout, "lblCopyright", 11, disabled);

    // Any manufacturer value other than 1 gets the second title.
    lblTitle->setText(AContext.FManufacturer == ManufacturerCanon ? QStringLiteral("VantorixCanon")
                                                                  : QStringLiteral("VantorixNikon"));
    lblVersion->setText(AContext.FBuild);
    lblCopyright->setText(CopyrightText(QDate::currentDate().year()));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfrmSplashScreen::UpdateStatus(const QString &AMsg, int APerc)
{
    lblStatus->setText(AMsg);
    gaStatus->setValue(APerc);
    // repaint draws at once, where update would wait for the event loop.
    repaint();
    // Handlers of queued events can run inside this call, so the caller must be ready for that.
    QCoreApplication::processEvents();
}

TfrmSplashScreen *ShowSplash(const TSettings &ASettings, const brxTAppContext &AContext)
{
    if (!GSplash) {
        // Frees itself when closed; nothing else owns it.
        GSplash = new TfrmSplashScreen(ASettings, AContext);
        GSplash->setAttribute(Qt::WA_DeleteOnClose);
    }
    GSplash->show();
    return GSplash;
}

void CloseSplash()
{
    // The shared pointer is emptied before close, so frmSplashScreen already gives null while the
    // window closes. The local copy is what makes the close still possible; a second call finds
    // null and does nothing.
    TfrmSplashScreen *splash = GSplash;
    GSplash = nullptr;
    if (splash)
        splash->close();
}

TfrmSplashScreen *frmSplashScreen()
{
    return GSplash;
}
