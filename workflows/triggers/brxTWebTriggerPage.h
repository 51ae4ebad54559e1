#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The web trigger's page: one large link button per shown action, two per row, in the
// skin's colours. Every text is HTML-escaped, so a caption or a translation can never
// change the page's markup.
class brxTWebTriggerPage
{
public:
    // Colours as six hex digits, red first.
    struct TColors
    {
        QString FGlobal, FGlobalFont, FActiveEdit, FActiveEditFont, FHighlight;
    };
    struct TLink
    {
        QString FText; // as shown in the list
        int FId;       // the action id of the link "/?c=<id>"
    };

    // Appends the page's lines; an odd count of links gets an empty link with the id -1.
    static void Build(const QString &ATitle, const TColors &AColors, const QList<TLink> &ALinks, QStringList &ALines);
};
