#pragma once

#include <QMetaType>
#include <QString>

// A text parameter whose SQL type the caller chooses rather than the driver. Some data
// sources compare a string and a long text (memo) by different rules, and the Qt ODBC
// driver would pick by length (a long text past 127 characters). Bound through
// brxTDBConnection with positional markers; drivers other than ODBC bind the plain text.
struct brxTDBTypedText
{
    enum TKind
    {
        String,  // a character string of the text's length
        LongText // a long text (memo)
    };

    QString FText;
    TKind FKind = String;
};

Q_DECLARE_METATYPE(brxTDBTypedText)
