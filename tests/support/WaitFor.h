#pragma once

#include <functional>

class QAbstractButton;

namespace vtest {

// Runs the test thread's event loop, which serves queued and blocking reports from worker
// threads, until the condition holds or ALimitMs of real time (four times that in a build
// with a sanitizer) has passed. Returns whether the condition came true. The limit only
// guards against a hang; tests never rely on it.
bool WaitFor(const std::function<bool()> &ACondition, int ALimitMs = 30000);

// Clicks the button as a photographer would: once it is enabled. The GUI states refresh
// the controls in coalesced rounds, so a button can stay disabled for a moment after the
// states that allow it are in; a click before then is rightly ignored. Returns whether
// the button became enabled (and was clicked).
bool ClickWhenEnabled(QAbstractButton *AButton);

} // namespace vtest
