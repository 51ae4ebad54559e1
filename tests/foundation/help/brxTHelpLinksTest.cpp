/*
 * Checks which web page a help topic number leads to in the Nikon and the Canon edition. The
 * fixture swaps the global URL opener for one that records addresses, so no browser starts and a
 * test can compare what would have been opened. Addresses are tested directly on brxTHelpLinks
 * objects, while ShowHelpTopic goes through the global object that a test must create first.
 */
#include "foundation/help/brxTHelpLinks.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/help/brxTUrlOpener.h"
#include "foundation/help/brxWebAddresses.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps the addresses the program would have opened in the browser.
class RecordingUrlOpener : public brxTUrlOpener
{
public:
    explicit RecordingUrlOpener(QStringList &AOpened) : FOpened(AOpened) {}
    void Open(const QUrl &AUrl) override { FOpened.append(AUrl.toString()); }

private:
    // A reference to the fixture's list, which has to outlive this opener; TearDown takes the
    // opener out again before the list is destroyed.
    QStringList &FOpened;
};

class HelpLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Install hands back the opener it replaces, and the fixture owns that one until TearDown
        // puts it back.
        FPrevious = brxTUrlOpener::Install(std::make_unique<RecordingUrlOpener>(FOpened));
    }
    void TearDown() override
    {
        brxTUrlOpener::Install(std::move(FPrevious));
        // Runs after tests that created no global links or have already destroyed them, so it has
        // to accept that there is nothing to destroy.
        brxTHelpLinks::DestroyGlobal();
    }

    // Builds the expected address from the edition's base, the page name and a closing slash. A
    // context that is not in the table gives an empty string.
    static QString Page(int AContext, const char *APage)
    {
        for (const auto &edition : brxWebAddresses::Editions)
            if (edition.FContext == AContext)
                return QString::fromLatin1(edition.FKnowledgeBase) + QString::fromLatin1(APage) +
                       QLatin1Char('/');
        return QString();
    }

    QStringList FOpened;
    std::unique_ptr<brxTUrlOpener> FPrevious;
};

constexpr int Nikon = brxTAppContext::ContextNikon;
constexpr int Canon = brxTAppContext::ContextCanon;

TEST_F(HelpLinksTest, TopicsOfTheSameSubjectOpenTheSamePageInBothEditions)
{
    const int pairs[][2] = {{112, 11}, {502, 20}, {504, 34}, {601, 24}, {602, 14}, {606, 6}, {607, 16}};
    for (const int context : {Nikon, Canon}) {
        const brxTHelpLinks links(context);
        for (const auto &pair : pairs) {
            // Two topics without a page would both give an empty address and so compare as equal;
            // this check rules that out.
            EXPECT_FALSE(links.Address(pair[0]).isEmpty()) << pair[0];
            EXPECT_EQ(links.Address(pair[0]), links.Address(pair[1])) << pair[0] << " and " << pair[1];
        }
    }
}

TEST_F(HelpLinksTest, PagesFollowTheEdition)
{
    const struct
    {
        int FTopic;
        const char *FNikon;
        const char *FCanon;
    } cases[] = {
        {803, "tcpip", "tcp-ip"},
        {114, "hardware-requirements", "13913"},
        {200, "nikon", "about-canon"},
        {506, "ui-magnifier", "the-ui-magnifier"},
        {901, "focus-stacking-with-the-stackshot", "focus-stacking-with-a-stackshot"},
        {603, "capturing-images", "capturing-images"},
        {1003, "using-bulb-mode", "using-bulb-mode"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(brxTHelpLinks(Nikon).Address(c.FTopic), Page(Nikon, c.FNikon)) << c.FTopic;
        EXPECT_EQ(brxTHelpLinks(Canon).Address(c.FTopic), Page(Canon, c.FCanon)) << c.FTopic;
    }
    EXPECT_NE(Page(Nikon, "tcpip"), Page(Canon, "tcpip"));
}

TEST_F(HelpLinksTest, SupportTutorialsAndTheStartPageAreTheEditionsOwn)
{
    for (const auto &edition : brxWebAddresses::Editions) {
        const brxTHelpLinks links(edition.FContext);
        EXPECT_EQ(links.Address(9), QString::fromLatin1(edition.FSupportPage));
        EXPECT_EQ(links.Address(400), QString::fromLatin1(edition.FSupportPage));
        EXPECT_EQ(links.Address(401), QString::fromLatin1(edition.FTutorialsPage));
        // Topic 100 is the knowledge base itself, with no page name after it.
        EXPECT_EQ(links.Address(100), QString::fromLatin1(edition.FKnowledgeBase));
        EXPECT_TRUE(links.Address(100).startsWith(QLatin1String("https://")));
    }
}

TEST_F(HelpLinksTest, ShowHelpTopicOpensThePageOfTheRunningEdition)
{
    brxTHelpLinks::CreateGlobal(Canon);
    ShowHelpTopic(803);
    ShowHelpTopic(100);
    EXPECT_EQ(FOpened, QStringList({Page(Canon, "tcp-ip"), brxTHelpLinks(Canon).Address(100)}));
}

TEST_F(HelpLinksTest, TopicsWithoutAPageAndUnknownEditionsOpenNothing)
{
    brxTHelpLinks::CreateGlobal(Nikon);
    for (const int topic : {17, -1, 0, 12, 99999})
        ShowHelpTopic(topic);
    // Topic 803 has a page in the Nikon edition, so opening nothing shows that the second
    // CreateGlobal replaced the first and that edition 7 has no pages.
    brxTHelpLinks::CreateGlobal(7);
    ShowHelpTopic(803);
    EXPECT_TRUE(brxTHelpLinks(7).Address(6).isEmpty());
    brxTHelpLinks::DestroyGlobal();
    // With the global links gone the call must do nothing. The one check at the end covers all the
    // calls above, since a single opened page would stay in the list.
    ShowHelpTopic(803);
    EXPECT_TRUE(FOpened.isEmpty()) << FOpened.join(QLatin1Char(' ')).toStdString();
}

TEST_F(HelpLinksTest, OpenURLHandsTheAddressToTheOpener)
{
    // No global links are created here: a plain address goes to the opener without them.
    OpenURL(QStringLiteral("https://www.vantorix.com/"));
    EXPECT_EQ(FOpened, QStringList({QStringLiteral("https://www.vantorix.com/")}));
}

} // namespace
