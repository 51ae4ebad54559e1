/*
 * Checks how brxTAppContext chooses an edition from the executable's folder and derives its names
 * from edition and version. The folder lookup is a static step that returns a context number; the
 * constructor turns that number and a version into the manufacturer index and texts. Passing the
 * version in keeps expected names fixed, while leaving it out makes the constructor find the
 * version itself.
 */
#include "foundation/app/brxTAppContext.h"

#include "vantorix_version.h"

#include <gtest/gtest.h>

namespace {

struct EditionCase
{
    const char *folder;
    int context;
};

// The match is on the folder text anywhere in the path, with Nikon as the fallback, so an unknown
// folder still yields a usable edition.
TEST(brxTAppContext, EditionFollowsTheExecutableFolder)
{
    const EditionCase cases[] = {
        {"/opt/VantorixNikon/", brxTAppContext::ContextNikon},
        {"/opt/VantorixCanon/", brxTAppContext::ContextCanon},
        {"/opt/Vantorix/", brxTAppContext::ContextNikon},                    // neither
        {"/opt/VantorixCanon/VantorixNikon/", brxTAppContext::ContextNikon}, // both: Nikon first
        {"/opt/VantorixNikon/VantorixCanon/", brxTAppContext::ContextNikon},
        {"/opt/vantorixcanon/", brxTAppContext::ContextNikon}, // case counts
        {"/home/me/build/stage/VantorixCanon/", brxTAppContext::ContextCanon},
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTAppContext::ContextFromFolder(QString::fromLatin1(c.folder)), c.context) << c.folder;
}

TEST(brxTAppContext, NamesFollowContextAndVersion)
{
    // FManufacturer is a separate number from the context: 1 for Canon here, 0 for Nikon below.
    const brxTAppContext canon(brxTAppContext::ContextCanon, QStringLiteral("5.6.98.99"));
    EXPECT_EQ(canon.FManufacturer, 1);
    EXPECT_EQ(canon.FShortName, QStringLiteral("VantorixCanon 5.6.98.99"));
    EXPECT_EQ(canon.FFullName, QStringLiteral("VantorixCanon 5.6.98.99 Pro"));
    EXPECT_EQ(canon.FBuild, QStringLiteral("Build 5.6.98.99"));

    const brxTAppContext nikon(brxTAppContext::ContextNikon, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(nikon.FManufacturer, 0);
    EXPECT_EQ(nikon.FShortName, QStringLiteral("VantorixNikon 1.2.3.4"));
    EXPECT_EQ(nikon.FFullName, QStringLiteral("VantorixNikon 1.2.3.4 Pro"));

    // Another build, another settings key.
    EXPECT_NE(brxTAppContext(6, QStringLiteral("1.0.0.2")).FShortName,
              brxTAppContext(6, QStringLiteral("1.0.0.1")).FShortName);
}

TEST(brxTAppContext, VersionIsReadFromTheRunningExecutable)
{
    const brxTAppContext canon(brxTAppContext::ContextCanon);
    // The expected text comes from the build's version header, so a version bump needs no edit
    // here.
    EXPECT_EQ(canon.FShortName, QStringLiteral("VantorixCanon " VANTORIX_VERSION_FULL));
    EXPECT_EQ(canon.FBuild, QStringLiteral("Build " VANTORIX_VERSION_FULL));
}

} // namespace
