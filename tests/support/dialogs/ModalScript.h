#pragma once

#include <functional>

class QWidget;

namespace vtest {

// What a test does with a window that the program runs modally: the window is shown (not
// modally, so the test goes on), handed to the script, which types, clicks and checks,
// and closed as cancelled if the script left it open.
using ModalScript = std::function<void(QWidget &)>;

// Runs AScript (none: just closes the window) and returns a dialog's result code, 0 for
// any other window.
int RunModalScript(QWidget &AWindow, const ModalScript &AScript);

} // namespace vtest
