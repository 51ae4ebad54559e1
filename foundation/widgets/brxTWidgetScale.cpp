/*
 * Turns design sizes into screen sizes, either in proportion to the logical pixels per inch or by
 * a stepped display scale level. The proportional path can enlarge a size but not shrink it.
 */
#include "foundation/widgets/brxTWidgetScale.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/utils/brxUtils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

int brxTWidgetScale::ScaleToMonitor(const QWidget *AWidget, int AValue)
{
    const QScreen *screen = AWidget ? AWidget->screen() : nullptr;
    // The cast fails without a GUI application, which has no primary screen to ask; the value then
    // goes back unscaled.
    if (!screen && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return AValue;
    return ScaleForPpi(AValue, static_cast<int>(std::lround(screen->logicalDotsPerInch())));
}

int brxTWidgetScale::ScaleForPpi(int AValue, int APpi)
{
    // 18 at 144 ppi gives 27; at 72 ppi max keeps 18.
    return std::max(AValue, delphi::MulDiv(AValue, APpi, 96));
}

int brxTWidgetScale::PickForDpiLevel(int A, int B, int C)
{
    return BRXTsSkinManager::DefaultManager() ? PickForLevel(GetDpiScaleLevel(), A, B, C) : A;
}

int brxTWidgetScale::PickForLevel(int ALevel, int A, int B, int C)
{
    switch (ALevel) {
    case 1: return B;
    case 2:
    case 3: return C;
    default: return A;
    }
}
