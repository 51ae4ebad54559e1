#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

// The statement over table IMAGE that lists a thumbnail view's files: one folder (or the
// folder and every folder below it), narrowed by file type, capture dates and a text searched
// in 35 columns, in order of capture. Everything that comes from the user is bound: the
// folder is compared literally (a "_" or "%" in its name matches only itself), and so is the
// search text, in any letter case.
class brxTThumbnailQuery
{
public:
    struct TFilter
    {
        QString FPath;            // the folder, ending in "/"
        bool FRecursive = false;  // the folder and its sub-folders
        QString FText;            // searched in every text column; empty: no search
        bool FByDate = false;
        QDateTime FDateFrom;
        QDateTime FDateTo;
        QString FExt;             // "ALL", "JPG", "RAW", "MOV" or several joined by ","
    };

    QString FSql;
    QVariantMap FParams;
    QString FExt; // the file-type filter as stored once the statement was built (upper case)

    static brxTThumbnailQuery Build(const TFilter &AFilter);

    // The columns the text search looks at, in the order they are searched.
    static const QStringList &SearchColumns();
    // The file extensions (lower case) a file-type filter lists; empty for every type.
    static QStringList Extensions(const QString &AExt);
};
