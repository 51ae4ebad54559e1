// The web trigger's kept page: built once, and again after each change of the shown list
// or of the stamp of what else it shows, never after anything else.

#include "workflows/triggers/brxTWebTriggerPageCache.h"

#include <QStringListModel>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(WebTriggerPageCache, BuildsAgainAfterEachChangeOfTheListOrTheStamp)
{
    QStringListModel shown({QStringLiteral("Connect"), QStringLiteral("Disconnect"), QStringLiteral("Shoot")});
    // The page is the list's texts and the stamp's translation revision.
    brxTWebTriggerPageCache::TStamp stamp{1, {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF}};
    brxTWebTriggerPageCache cache([&shown, &stamp] {
        return (shown.stringList().join(u',') + u'|' + QString::number(stamp.FTranslations)).toUtf8();
    });
    cache.Watch(&shown);
    EXPECT_EQ(cache.Page(stamp), QByteArray("Connect,Disconnect,Shoot|1"));

    const struct
    {
        const char *FChange;
        std::function<void()> FDo;
        bool FBuilds;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a row inserted", [&shown] { shown.insertRows(3, 1); }, true},
        {"a row removed", [&shown] { shown.removeRows(3, 1); }, true},
        {"a text set", [&shown] { shown.setData(shown.index(0), QStringLiteral("Verbinden")); }, true},
        {"a row moved", [&shown] { shown.moveRows({}, 2, 1, {}, 0); }, true},
        {"the rows sorted", [&shown] { shown.sort(0); }, true},
        {"the list replaced", [&shown] { shown.setStringList({QStringLiteral("Connect")}); }, true},
        {"another translation revision", [&stamp] { stamp.FTranslations = 2; }, true},
        {"another skin colour", [&stamp] { stamp.FColors[4] = 0x000000; }, true},
        {"the page dropped", [&cache] { cache.Invalidate(); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FChange);
        const int builds = cache.Builds();
        c.FDo();
        const QByteArray page = cache.Page(stamp);
        EXPECT_EQ(page, (shown.stringList().join(u',') + u'|' + QString::number(stamp.FTranslations)).toUtf8());
        EXPECT_EQ(cache.Builds(), builds + (c.FBuilds ? 1 : 0));
        cache.Page(stamp);
        EXPECT_EQ(cache.Builds(), builds + (c.FBuilds ? 1 : 0)) << "kept until the next change";
    }
}

} // namespace
