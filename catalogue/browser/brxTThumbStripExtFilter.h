#pragma once

#include <QString>

// Which kinds of files a thumbnail strip lists, as three ticks (JPG, RAW, MOV) and as the
// filter text the strip's thumbnail controller and the settings keep ("ALL", "JPG,RAW", ...).
struct brxTThumbStripExtFilter
{
    bool FJPG = false;
    bool FRAW = false;
    bool FMOV = false;

    bool operator==(const brxTThumbStripExtFilter &) const = default;

    // The filter text of the ticks; none ticked lists everything, as all ticked does.
    QString Text() const;
    // The ticks of a filter text; an empty text counts as "ALL". A text that is none of the
    // filter texts (compared exactly, so "jpg" is none) gives nothing.
    static bool FromText(const QString &AText, brxTThumbStripExtFilter &AFilter);
};
