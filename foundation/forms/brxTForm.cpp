#include "foundation/forms/brxTForm.h"

#include "foundation/dialogs/brxTDialogService.h"
#include "foundation/forms/brxFormGeometry.h"
#include "foundation/forms/brxTFormPlacement.h"
#include "foundation/forms/brxTMoveEndWatcher.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "platform/qt/brxObjectTags.h"

#include <QFont>

brxTForm::brxTForm(QWidget *AOwner)
    : QWidget(AOwner, AOwner ? Qt::Tool : Qt::Window), FMoveEnd(new brxTMoveEndWatcher(this, [this] { WMExitSizeMove(); }))
{
    // Set before the subclass adds its controls, which inherit it.
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(10);
    setFont(font);
    CreateSkinProvider();
}

void brxTForm::CreateSkinProvider()
{
    // The window's own surface takes the skin's form colours.
    BRXTsSkinManager::SetSkinSection(this, QStringLiteral("FORM"));
}

brxTForm::~brxTForm()
{
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        manager->RemoveWinControlsByForm(this);
}

void brxTForm::FinishCreate()
{
    if (FFinished)
        return;
    FFinished = true;
    // Owned stays owned when the subclass chose its title-bar flags after construction.
    if (parentWidget() && windowType() == Qt::Window && !isVisible())
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    if (const brxTDBTranslation *translation = brxDBTranslation())
        translation->TranslateForm(this);
    if (BRXTGuiStateManager *manager = BRXGuiStateManager()) {
        manager->GetAllWinControls();
        manager->RemoveAddRefreshState(-1, -1);
    }
}

void brxTForm::showEvent(QShowEvent *AEvent)
{
    FinishCreate();
    QWidget::showEvent(AEvent);
}

void brxTForm::ValidateFormPosition(int &ALeft, int &ATop) const
{
    ::ValidateFormPosition(ALeft, ATop, ToolFormTolerance);
}

void brxTForm::SetColor(const QColor &AColor)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AColor);
    setPalette(palette);
    setAutoFillBackground(true);
}

void brxTForm::SnapToHost()
{
    if (!FMagneticHostForm)
        return;
    // pos() is where move() puts the frame; the frame's size comes with the geometry.
    const QRect window(pos(), frameGeometry().size());
    const QPoint position = ::SnapToHost(FMagneticHostForm->frameGeometry(), window, FMagneticMargin);
    if (position != pos())
        move(position);
}

void brxTForm::WMExitSizeMove()
{
    if (FMagneticEnabled)
        SnapToHost();
}

void brxTForm::LoadPlacement()
{
    const auto values = brxTFormPlacement(FAppRootKey, FAppKey).Read(brx::ComponentName(this));
    if (!values)
        return;
    int left = values->FLeft;
    int top = values->FTop;
    ValidateFormPosition(left, top);
    setGeometry(left, top, values->FWidth.value_or(width()), values->FHeight.value_or(height()));
    if (values->FMaximized.value_or(false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void brxTForm::SavePlacement() const
{
    // A maximised window keeps the size it returns to, not the monitor's.
    const bool maximized = isMaximized();
    const QRect area = maximized && normalGeometry().isValid() ? normalGeometry() : geometry();
    brxTFormPlacement(FAppRootKey, FAppKey)
        .Write(brx::ComponentName(this), {area.x(), area.y(), area.width(), area.height(), maximized});
}

int brxTForm::ShowModal()
{
    // The window outlives its modal run even when it frees itself on closing, so the
    // result can still be read; it is freed afterwards.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    FModalResult = mrNone;
    brxDialogService().RunModal(*this);
    const int result = FModalResult == mrNone ? mrCancel : FModalResult;
    FModalResult = result;
    if (deleteOnClose) {
        setAttribute(Qt::WA_DeleteOnClose, true);
        deleteLater();
    }
    return result;
}

void brxTForm::SetModalResult(int AResult)
{
    FModalResult = AResult;
    if (AResult != mrNone)
        close();
}
