#pragma once

#include <QString>

#include <stdexcept>

namespace delphi {

// Text that does not convert to the number or date asked for. Callers that parse outside
// input catch it and decide; nothing converts silently to zero.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &AMessage) : std::runtime_error(AMessage.toStdString()) {}
};

// A floating-point value with no integer counterpart (NaN, infinity, out of range).
class EInvalidOp : public std::domain_error
{
public:
    explicit EInvalidOp(const char *AMessage) : std::domain_error(AMessage) {}
};

} // namespace delphi
