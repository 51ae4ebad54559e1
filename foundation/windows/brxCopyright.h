#pragma once

#include <QString>

// The copyright line of the about window and the splash screen: the years from the
// program's first release to AYear, then the owner's name.
QString CopyrightText(int AYear);
