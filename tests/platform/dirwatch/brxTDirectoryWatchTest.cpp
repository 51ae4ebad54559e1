/*
 * Checks a directory watch against real file operations in temporary folders. The fixture collects
 * the watch's notifications and errors in two lists. EventsOf runs one step, writes a marker file
 * and waits for the marker's event, so what came before it belongs to the step. marker.txt must
 * exist before the watch starts: where additions are watched, creating it would add an event of
 * its own to the first step.
 */
#include "platform/dirwatch/brxTDirectoryWatch.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using W = brxTDirectoryWatch;

struct TEvent
{
    W::TWatchAction FAction;
    QString FName;
    // Equality member by member lets whole event lists be compared and the marker be recognised.
    bool operator==(const TEvent &AOther) const = default;
};

// GoogleTest finds this function through the argument's namespace and uses it in failure messages;
// without it an event would be printed as raw bytes.
void PrintTo(const TEvent &AEvent, std::ostream *AOut)
{
    *AOut << int(AEvent.FAction) << ":" << AEvent.FName.toStdString();
}

class DirectoryWatch : public ::testing::Test
{
protected:
    DirectoryWatch()
    {
        QObject::connect(&FWatch, &W::OnNotify, [this](W::TWatchAction AAction, const QString &AName) {
            FEvents.push_back({AAction, AName});
        });
        QObject::connect(&FWatch, &W::OnError, [this](int, const QString &AMessage) { FErrors << AMessage; });
        // Only the folder is set here. Each test calls Start itself, once its files and chosen
        // actions are in place.
        FWatch.SetDirectory(FFolder.Path());
    }

    // A failed ASSERT_TRUE returns from this helper only: the test is marked as failed, but the
    // caller goes on.
    void Write(const QString &AName, const QByteArray &ABytes, QIODevice::OpenMode AMode = QIODevice::WriteOnly)
    {
        QFile file(FFolder.File(AName));
        ASSERT_TRUE(file.open(AMode));
        file.write(ABytes);
    }

    // The events one step causes: the step, then a write to a marker file whose own event
    // closes the list (the kernel keeps events in order).
    std::vector<TEvent> EventsOf(const std::function<void()> &AStep)
    {
        // Events left over from earlier steps are dropped, so the list holds this step alone.
        FEvents.clear();
        AStep();
        // Appending avoids the truncation that WriteOnly brings, which would be a change of its
        // own before the byte is written.
        Write(QStringLiteral("marker.txt"), "m", QIODevice::Append);
        const TEvent marker{W::waModified, QStringLiteral("marker.txt")};
        EXPECT_TRUE(vtest::WaitFor([&] { return !FEvents.empty() && FEvents.back() == marker; }));
        std::vector<TEvent> events = FEvents;
        // The list can be empty if the wait failed, and pop_back on an empty vector is undefined.
        if (!events.empty())
            events.pop_back();
        return events;
    }

    vtest::TempFolder FFolder;
    W FWatch;
    std::vector<TEvent> FEvents;
    QStringList FErrors;
};

struct TStepCase
{
    const char *FStep;
    std::function<void(const vtest::TempFolder &)> FDo;
    // The marker's event is not listed here; an empty list means the step must go unreported.
    std::vector<TEvent> FExpected;
};

TEST_F(DirectoryWatch, ReportsTheChosenActionsOfTheFolderAlone)
{
    Write(QStringLiteral("marker.txt"), "");
    Write(QStringLiteral("old.jpg"), "x");
    QDir(FFolder.Path()).mkdir(QStringLiteral("sub"));
    vtest::TempFolder elsewhere;
    // What a thumbnail view watches: removals, writes and the new name of a rename.
    FWatch.SetWatchActions({W::waRemoved, W::waModified, W::waRenamedNew});
    FWatch.SetWatchOptions({W::woFileName, W::woLastWrite, W::woCreation});
    ASSERT_TRUE(FWatch.Start());
    ASSERT_TRUE(FWatch.Running());

    // The inner lambda captures by value because it runs long after this call's parameters are
    // gone.
    auto write = [](const char *AName, const QByteArray &ABytes) {
        return [=](const vtest::TempFolder &AFolder) { AFolder.Write(QString::fromUtf8(AName), ABytes); };
    };
    // The steps build on one another and must keep this order: a.jpg is written, renamed, moved to
    // the other folder as x.jpg and moved back as back.jpg.
    const TStepCase steps[] = {
        {"a new empty file", write("empty.jpg", ""), {}},
        {"a file written in two steps",
         [](const vtest::TempFolder &AFolder) {
             QFile file(AFolder.File(QStringLiteral("a.jpg")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("part 1");
             // The flush sends part 1 to the file as a write of its own; part 2 follows when the
             // file closes.
             file.flush();
             file.write("part 2");
         },
         // The kernel merges a change into the same unread change before it.
         {{W::waModified, "a.jpg"}}},
        {"renamed within the folder",
         [](const vtest::TempFolder &AFolder) {
             ASSERT_TRUE(QFile::rename(AFolder.File("a.jpg"), AFolder.File("IMG_0001 (1).JPG")));
         },
         {{W::waRenamedNew, "IMG_0001 (1).JPG"}}},
        {"removed",
         [](const vtest::TempFolder &AFolder) { ASSERT_TRUE(QFile::remove(AFolder.File("old.jpg"))); },
         {{W::waRemoved, "old.jpg"}}},
        {"moved away counts as removed",
         [&elsewhere](const vtest::TempFolder &AFolder) {
             ASSERT_TRUE(QFile::rename(AFolder.File("IMG_0001 (1).JPG"), elsewhere.File("x.jpg")));
         },
         {{W::waRemoved, "IMG_0001 (1).JPG"}}},
        {"moved in counts as added (not watched here)",
         [&elsewhere](const vtest::TempFolder &AFolder) {
             ASSERT_TRUE(QFile::rename(elsewhere.File("x.jpg"), AFolder.File("back.jpg")));
         },
         {}},
        {"a file in a sub-folder", write("sub/deep.jpg", "x"), {}},
        {"a folder removed (folder names not watched)",
         [](const vtest::TempFolder &AFolder) {
             ASSERT_TRUE(QDir(AFolder.File("sub")).removeRecursively());
         },
         {}},
        {"a name in another script", write("Überblick – 東京.nef", "x"), {{W::waModified, "Überblick – 東京.nef"}}},
    };
    for (const TStepCase &step : steps) {
        SCOPED_TRACE(step.FStep);
        EXPECT_EQ(EventsOf([&] { step.FDo(FFolder); }), step.FExpected);
    }
    EXPECT_TRUE(FErrors.isEmpty());
}

TEST_F(DirectoryWatch, EveryActionWhenAllAreChosen)
{
    Write(QStringLiteral("marker.txt"), "");
    ASSERT_TRUE(FWatch.Start()); // all actions, file names and writes
    EXPECT_EQ(EventsOf([&] { Write(QStringLiteral("n.jpg"), "1"); }),
              (std::vector<TEvent>{{W::waAdded, "n.jpg"}, {W::waModified, "n.jpg"}}));
    // One rename gives two events, the old name first and the new name second.
    EXPECT_EQ(EventsOf([&] { QFile::rename(FFolder.File("n.jpg"), FFolder.File("m.jpg")); }),
              (std::vector<TEvent>{{W::waRenamedOld, "n.jpg"}, {W::waRenamedNew, "m.jpg"}}));
    EXPECT_EQ(EventsOf([&] { QFile::remove(FFolder.File("m.jpg")); }), (std::vector<TEvent>{{W::waRemoved, "m.jpg"}}));
}

TEST_F(DirectoryWatch, StopsReRunsOnAnotherFolderAndSaysWhenItCannotWatch)
{
    Write(QStringLiteral("marker.txt"), "");
    ASSERT_TRUE(FWatch.Start());
    FWatch.Stop();
    EXPECT_FALSE(FWatch.Running());
    Write(QStringLiteral("quiet.jpg"), "x");
    // Pending events are delivered here, so one that slipped past Stop would show up in the list.
    QCoreApplication::processEvents();
    EXPECT_TRUE(FEvents.empty());

    vtest::TempFolder other;
    FWatch.SetDirectory(other.Path() + "/missing");
    EXPECT_FALSE(FWatch.Start());
    // The error is counted without waiting, so Start must report it before it returns.
    ASSERT_EQ(FErrors.size(), 1);
    EXPECT_TRUE(FErrors[0].contains(QStringLiteral("missing"))) << FErrors[0].toStdString();

    ASSERT_TRUE(QDir(other.Path()).mkdir(QStringLiteral("shoot")));
    FWatch.SetDirectory(other.File(QStringLiteral("shoot")));
    ASSERT_TRUE(FWatch.Start());
    FWatch.SetDirectory(FFolder.Path()); // re-points the running watch
    EXPECT_TRUE(FWatch.Running());
    EXPECT_EQ(EventsOf([&] { Write(QStringLiteral("here.jpg"), "x"); }),
              (std::vector<TEvent>{{W::waAdded, "here.jpg"}, {W::waModified, "here.jpg"}}));

    FWatch.SetDirectory(other.File(QStringLiteral("shoot")));
    ASSERT_TRUE(QDir(other.File(QStringLiteral("shoot"))).removeRecursively());
    // The removal is noticed only when its event is read, hence the wait. The count of 2 is the
    // earlier missing folder plus this one.
    ASSERT_TRUE(vtest::WaitFor([&] { return FErrors.size() == 2; }));
    EXPECT_TRUE(FErrors[1].contains(QStringLiteral("gone")));
    // Nobody called Stop: losing its folder ends the watch.
    EXPECT_FALSE(FWatch.Running());
}

} // namespace
