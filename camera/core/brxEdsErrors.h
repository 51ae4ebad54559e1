#pragma once

#include <QString>

// The name under which the Canon SDK's error list publishes a result code, or
// "UNKNOWN ERROR: " and the code in signed decimal for a code the list lacks.
QString GetEdsErrorName(qint32 ACode);
