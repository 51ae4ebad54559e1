#pragma once

#include <QString>

namespace vtest {

// Points XDG_CONFIG_HOME (and the other user folders) at a private temporary folder for
// the whole test process, so no test reads or writes the developer's own settings, and
// selects the offscreen platform unless the caller chose one. Call before QApplication.
void PrepareProcessEnvironment();

// The private config folder chosen by PrepareProcessEnvironment.
QString ConfigFolder();

} // namespace vtest
