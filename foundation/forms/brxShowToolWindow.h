#pragma once

#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTForm.h"
#include "foundation/forms/brxTMainForm.h"

#include <QPointer>

#include <utility>

// The show routine of a tool window that exists only while it is open: on first use it
// builds the window (owned by the host, freed when it closes, which empties AWindow),
// gives it the host's settings key and magnetic docking to the host, then shows it.
// AArgs are the window's constructor arguments before its owner.
template <class TForm, class... TArgs>
TForm *brxShowToolWindow(QPointer<TForm> &AWindow, brxTMainForm *AHost, TArgs &&...AArgs)
{
    if (!AWindow) {
        TForm *form = brxCreateForm<TForm>(std::forward<TArgs>(AArgs)..., AHost).release();
        form->setAttribute(Qt::WA_DeleteOnClose);
        if (AHost)
            AHost->ConfigureToolWindow(*form, brxTForm::DefaultMagneticMargin);
        AWindow = form;
    }
    AWindow->show();
    AWindow->raise();
    return AWindow;
}
