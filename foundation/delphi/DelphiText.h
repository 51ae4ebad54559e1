#pragma once

#include <QString>

// Text rules that differ from Qt's: trimming removes every character of code 32 or below
// (control characters included, nothing above), and case changes touch only ASCII letters,
// so names and file extensions compare the same on every locale.
namespace delphi {

QString Trim(const QString &AText);
QString TrimLeft(const QString &AText);
QString TrimRight(const QString &AText);
QString LowerCase(const QString &AText);
QString UpperCase(const QString &AText);

} // namespace delphi
