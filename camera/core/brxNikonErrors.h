#pragma once

#include <QString>

#include <optional>

// The text of a MAID result or of one of the Nikon driver's own codes; none for a code
// the table does not know (the caller then keeps the text it had).
std::optional<QString> GetNikonErrorText(qint32 ACode);
