#pragma once

#include <QString>

// AEnglish in the user's language through the program's translation store; the English
// text itself while no store exists.
QString TranslateText(const QString &AEnglish);
