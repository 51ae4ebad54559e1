// The web trigger's page: rows of two links, the filler link of an odd count, the skin's
// colours, and texts that cannot change the markup.

#include "workflows/triggers/brxTWebTriggerPage.h"

#include <gtest/gtest.h>

namespace {

// The lines are joined with newlines so that an expectation can span several of them, as the check
// of the page's opening does. The five colours all differ, so a colour used in the wrong place
// shows up in the style checks.
QString Page(const QList<brxTWebTriggerPage::TLink> &ALinks, const QString &ATitle = QStringLiteral("Web Trigger"))
{
    QStringList lines;
    brxTWebTriggerPage::Build(ATitle, {"112233", "445566", "778899", "AABBCC", "DDEEFF"}, ALinks, lines);
    return lines.join(u'\n');
}

TEST(WebTriggerPage, TwoLinksPerRowAndAnEmptyFillerLink)
{
    // The row count is half the link count rounded up: 3 links need 2 rows, which hold 4 cells, so
    // one cell is left for the filler.
    const struct
    {
        int FLinks, FRows;
        bool FFiller;
    } cases[] = {{1, 1, true}, {2, 1, false}, {3, 2, true}, {4, 2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FLinks);
        QList<brxTWebTriggerPage::TLink> links;
        // Ids run one ahead of the caption numbers, so the link check below fails if the two are
        // mixed up or shifted.
        for (int i = 0; i < c.FLinks; ++i)
            links.append({QStringLiteral("Action %1").arg(i), i + 1});
        const QString page = Page(links);
        EXPECT_EQ(page.count(QStringLiteral("<tr>")), c.FRows);
        // Cells are counted as two per row even for an odd number of links, because the filler
        // takes a full cell and keeps the columns at half width.
        EXPECT_EQ(page.count(QStringLiteral("<td class=\"actions\" width=\"50%\">")), 2 * c.FRows);
        // The filler is recognised by id -1 and an empty text; the even counts check that it stays
        // away.
        EXPECT_EQ(page.contains(QStringLiteral("<a href=\"/?c=-1\"></a>")), c.FFiller);
        for (int i = 0; i < c.FLinks; ++i)
            EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"/?c=%1\">Action %2</a>").arg(i + 1).arg(i)));
    }
}

TEST(WebTriggerPage, SkinColoursAndStructure)
{
    const QString page = Page({{QStringLiteral("Connect"), 1}});
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title>Web Trigger</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("content=\"text/html; charset=utf-8\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("body { font: 100%/1.4 Verdana, Arial, Helvetica, sans-serif; "
                                             "background-color: #112233;")));
    EXPECT_TRUE(page.contains(QStringLiteral("a:link, a:visited { color: #445566; }")));
    // The fifth colour comes first and the third follows as background-color, which overrides it
    // in CSS, so the order of the two declarations matters.
    EXPECT_TRUE(page.contains(QStringLiteral(".actions { padding: 10px 0; background: #DDEEFF; background-color: "
                                             "#778899; font-size: 40px; color: #FF0000;")));
    EXPECT_TRUE(page.contains(QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"80\">")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</table>\n</div>\n</div>\n</body>\n</html>")));
}

TEST(WebTriggerPage, TextsAreEscaped)
{
    // The caption holds all four characters whose escaping is checked, and the title goes through
    // its own check, since it reaches the page by another argument.
    const QString page = Page({{QStringLiteral("<script>x()</script>\"&"), 5}}, QStringLiteral("<T>"));
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(page.contains(QStringLiteral(">&lt;script&gt;x()&lt;/script&gt;&quot;&amp;</a>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>&lt;T&gt;</title>")));
}

} // namespace
