#pragma once

#include <functional>

namespace vtest {

// Runs the test thread's event loop, which serves queued and blocking reports from worker
// threads, until the condition holds or ALimitMs of real time (four times that in a build
// with a sanitizer) has passed. Returns whether the condition came true. The limit only
// guards against a hang; tests never rely on it.
bool WaitFor(const std::function<bool()> &ACondition, int ALimitMs = 30000);

} // namespace vtest
