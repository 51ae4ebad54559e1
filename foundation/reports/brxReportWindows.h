#pragma once

#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTForm.h"
#include "foundation/forms/brxTMainForm.h"

#include <QPointer>
#include <QString>

#include <utility>

// What the two report windows share: they exist from their first use until they are
// closed, which frees them and empties their guarded reference; they take their placement
// key from the host and dock to it.

// Creates the window hidden in AWindow when it does not exist; shows it when it does.
template <class TForm, class... TArgs>
TForm *PrepareReportWindow(QPointer<TForm> &AWindow, brxTMainForm *AHost, TArgs &&...AArgs)
{
    if (AWindow) {
        AWindow->show();
        return AWindow;
    }
    // Owned by the host window.
    TForm *window = brxCreateForm<TForm>(std::forward<TArgs>(AArgs)..., AHost).release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (AHost)
        AHost->ConfigureToolWindow(*window, brxTForm::DefaultMagneticMargin);
    AWindow = window;
    return window;
}

// A report that cannot be shown, printed or saved: the report's message under "Error".
void ShowReportError(const QString &AMessage);
