#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// The keywords a thumbnail strip's template is made of, one per line: what each draws and
// how many text lines it takes. Keywords match exactly, letter case included.
class brxTThumbStripKeywords
{
public:
    enum TKind
    {
        Thumbnail, // the THUMB picture
        Histogram, // the luminance histogram picture
        Text       // a line of text made from the row
    };

    static constexpr int AllDrawn = -1; // the item takes as many lines as it drew

    // What a text keyword reads: the row's columns, its record number and the playback rate.
    struct TRow
    {
        std::function<QVariant(const QString &)> FValue;
        int FRecNo = 0;
        int FFramesPerSecond = 1;

        QString Text(const QString &AColumn) const;
    };

    // A text keyword shows FPrefix, its column and FSuffix, or what FCompose makes of the row.
    struct TKeyword
    {
        const char *FKeyword;
        TKind FKind;
        int FLines; // lines of text reserved, or AllDrawn
        const char *FColumn = nullptr;
        const char *FPrefix = "";
        const char *FSuffix = "";
        QString (*FCompose)(const TRow &) = nullptr;

        QString Text(const TRow &ARow) const;
    };

    // The keyword of a template line, null for a line that is none.
    static const TKeyword *Find(const QString &ALine);
    static const QList<TKeyword> &All();
};
