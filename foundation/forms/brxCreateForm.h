#pragma once

#include <memory>
#include <utility>

// Builds a window and finishes it (translation, GUI-state registration) once its
// constructor has built the controls. Every window of the program is made through here.
// The caller owns the result; a window with an owning window is usually released to it.
template <class TForm, class... TArgs> std::unique_ptr<TForm> brxCreateForm(TArgs &&...AArgs)
{
    auto form = std::make_unique<TForm>(std::forward<TArgs>(AArgs)...);
    form->FinishCreate();
    return form;
}
