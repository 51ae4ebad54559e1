#pragma once

#include <QString>

// Some ODBC drivers hand UTF-8 text over byte by byte, each byte as a character of its own
// ("CafÃ©" for "Café"). Repair undoes exactly that: when every character of the text
// stands for one byte (as Windows-1252 or Latin-1 read it) and those bytes are valid UTF-8
// with at least one character beyond ASCII, the decoded text; otherwise the text as it
// came, so genuine Unicode ("Grüße", "日本") is never mangled.
class brxTUtf8Repair
{
public:
    static QString Repair(const QString &AText);
};
