#pragma once

#include <QMetaType>
#include <QString>

// One column of a dataset's rows, as the engine described it.
struct brxTDataColumn
{
    QString FName;       // the column's name in the result ("ID", "THUMB")
    QString FExpression; // what the statement selects for it ("I.ID", "THUMB"); used in derived statements
    QMetaType FType;
    // Blobs are fetched by key for the rows that are read, never with a page of rows.
    bool FBlob = false;
};
