/*
 * Checks how brxTDBProfile keeps named settings in the PROFILES table: round trips, missing keys,
 * deferred defaults, duplicate rows, nulls, preloading and failed queries. The fixture gives the
 * store a connection to a test database and selects the profile Default. Rows and InsertRow reach
 * the table past the store over that same connection, while Reopened reads through a second one
 * and so sees what was committed. NoteRecorder collects what is noted on the monitor they share.
 * The last tests use no database: a store without a connection, the global instance and the
 * emptied combo box.
 */
#include "foundation/profiles/brxTDBProfile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/db/TestDatabase.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <mutex>

namespace {

const QString Default = QStringLiteral("Default");

// The notes the store leaves on the SQL monitor.
class NoteRecorder
{
public:
    // The callback captures this, so the recorder has to stay at one address for as long as it is
    // subscribed. Events of other kinds are ignored.
    explicit NoteRecorder(brxTDBMonitor &AMonitor)
        : FMonitor(AMonitor), FId(AMonitor.Subscribe([this](const brxTDBMonitorEvent &AEvent) {
              if (AEvent.FKind == brxTDBMonitorEvent::Note) {
                  const std::lock_guard lock(FLock);
                  FNotes << AEvent.FText;
              }
          }))
    {}
    // Unsubscribing ends the use of the captured this before the members go away.
    ~NoteRecorder() { FMonitor.Unsubscribe(FId); }
    QStringList Notes()
    {
        // The returned copy is made while the lock is still held, so a note arriving meanwhile
        // cannot change the list under it.
        const std::lock_guard lock(FLock);
        return FNotes;
    }

private:
    brxTDBMonitor &FMonitor;
    std::mutex FLock;
    QStringList FNotes;
    // Declared last on purpose: members are initialised in this order, so the lock and the list
    // exist before Subscribe can lead to a callback.
    int FId;
};

class DBProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so the tests need not check
        // the connection again.
        ASSERT_TRUE(FConnection.IsOpen()) << FConnection.LastError().toStdString();
        FStore.SetConnection(FConnection);
        FStore.SetName(Default);
    }

    // A store on a connection of its own, so that it reads only what was committed.
    std::unique_ptr<brxTDBProfile> Reopened(const QString &AName = Default)
    {
        // The factory is kept in the fixture so that it outlives the returned store. A further
        // call replaces it, so finish with one reopened store before asking for the next.
        brxTDBConnectionInfo info;
        info.FDatabase = FDatabase.Path();
        FSecondFactory = std::make_unique<brxTDBConnectionFactory>(info, FMonitor);
        auto store = std::make_unique<brxTDBProfile>();
        store->SetConnection(FSecondFactory->Connection());
        store->SetName(AName);
        return store;
    }

    int Rows(const QString &AName, const QString &AKey)
    {
        // No count is negative, so the -1 handed over as the third argument cannot be mistaken for
        // a real result such as 0.
        return FConnection
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM PROFILES WHERE NAME = ? AND KEY = ?"), {AName, AKey},
                    -1)
            .toInt();
    }

    // Writes past the store, which lets a test create what the setters would not: two rows under
    // one key, or null columns through an empty QVariant. The assertion is fatal for this helper
    // alone; the calling test runs on after it.
    void InsertRow(const QString &AKey, const QVariant &AStr, const QVariant &AInt, const QVariant &ADbl)
    {
        ASSERT_EQ(FConnection.ExecuteRows(
                      QStringLiteral("INSERT INTO PROFILES (ID, NAME, KEY, VAL_STR, VAL_INT, "
                                     "VAL_DBL) VALUES (NEXT VALUE FOR GEN_PROFILES_ID, ?, ?, ?, "
                                     "?, ?)"),
                      {Default, AKey, AStr, AInt, ADbl}),
                  1)
            << FConnection.LastError().toStdString();
    }

    // The order of these members matters. The monitor comes first because the database is built
    // with it, and the connection is taken from the database. Destruction runs the other way, so
    // the store goes before the connections and the monitor outlives them.
    brxTDBMonitor FMonitor;
    vtest::TestDatabase FDatabase{QStringLiteral("brxSettings"), FMonitor};
    brxTDBConnection FConnection = FDatabase.Connection();
    std::unique_ptr<brxTDBConnectionFactory> FSecondFactory;
    brxTDBProfile FStore;
};

TEST_F(DBProfileTest, StringsRoundTripUnchanged)
{
    // Covers umlauts, Greek and CJK text, a quote followed by SQL that must stay plain text, and
    // the null string. QString compares null and empty as equal, so the last value does not tell
    // the two apart.
    const QString values[] = {
        QStringLiteral("/home/user/Pictures/Vantorix"),
        QStringLiteral("Größe und Schärfe"),
        QStringLiteral("Φωτογραφία"),
        QStringLiteral("写真フォルダー"),
        QStringLiteral("O'Brien'; DELETE FROM PROFILES; --"),
        QString(),
    };
    int index = 0;
    for (const QString &value : values)
        FStore.SetKeyValStr(QStringLiteral("Storage.Text%1").arg(index++), value);
    // Written twice: the second write replaces the first rather than adding a row.
    FStore.SetKeyValStr(QStringLiteral("Storage.Text0"), values[0]);

    const auto reopened = Reopened();
    // Counting restarts at 0, so the values meet the keys they were written under, Storage.Text0
    // to Storage.Text5.
    index = 0;
    for (const QString &value : values) {
        const QString key = QStringLiteral("Storage.Text%1").arg(index++);
        // The default differs from every value above, so a row that was not found shows up as a
        // failure.
        EXPECT_EQ(reopened->GetKeyValStr(key, QStringLiteral("unused")), value) << key.toStdString();
        EXPECT_EQ(Rows(Default, key), 1);
    }
}

TEST_F(DBProfileTest, NumbersAndBooleansRoundTrip)
{
    // The ends of the 32-bit range are included. The lowest is written as a subtraction because
    // 2147483648 does not fit an int before the minus sign is applied.
    const int ints[] = {0, 42, -7, 2147483647, -2147483647 - 1};
    const double doubles[] = {0.0, 0.1, -1.5e-3, 12345.678901234, 1e300};
    for (int i = 0; i < 5; ++i) {
        FStore.SetKeyValInt(QStringLiteral("LV.Int%1").arg(i), ints[i]);
        FStore.SetKeyValDouble(QStringLiteral("LV.Dbl%1").arg(i), doubles[i]);
    }
    FStore.SetKeyValBool(QStringLiteral("LV.On"), true);
    FStore.SetKeyValBool(QStringLiteral("LV.Off"), false);

    const auto reopened = Reopened();
    for (int i = 0; i < 5; ++i) {
        // 99 is in neither array, so getting it back would mean that the row was missing.
        EXPECT_EQ(reopened->GetKeyValInt(QStringLiteral("LV.Int%1").arg(i), 99), ints[i]);
        EXPECT_DOUBLE_EQ(reopened->GetKeyValDouble(QStringLiteral("LV.Dbl%1").arg(i), 99.0), doubles[i]);
    }
    // The defaults are the opposite of what was stored, so falling back to them would fail.
    EXPECT_TRUE(reopened->GetKeyValBool(QStringLiteral("LV.On"), false));
    EXPECT_FALSE(reopened->GetKeyValBool(QStringLiteral("LV.Off"), true));
    // Booleans are kept as the words a person can read in the table.
    EXPECT_EQ(FConnection.Scalar(QStringLiteral("SELECT VAL_STR FROM PROFILES WHERE KEY = ?"), {"LV.On"})
                  .toString(),
              QStringLiteral("true"));
}

// A read can write: asking for an absent key adds a row holding the default that was passed.
TEST_F(DBProfileTest, AMissingKeyReturnsAndStoresItsDefault)
{
    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("A.Str"), QStringLiteral("Ünïcode 写真")),
              QStringLiteral("Ünïcode 写真"));
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("A.Int"), 5), 5);
    EXPECT_DOUBLE_EQ(FStore.GetKeyValDouble(QStringLiteral("A.Dbl"), 2.5), 2.5);
    EXPECT_TRUE(FStore.GetKeyValBool(QStringLiteral("A.Bool"), true));

    // Later reads find the stored default, whatever default they pass.
    const auto reopened = Reopened();
    EXPECT_EQ(reopened->GetKeyValStr(QStringLiteral("A.Str"), QStringLiteral("other")),
              QStringLiteral("Ünïcode 写真"));
    // The first read stored 5, so the 9 passed here has no effect.
    EXPECT_EQ(reopened->GetKeyValInt(QStringLiteral("A.Int"), 9), 5);
    EXPECT_DOUBLE_EQ(reopened->GetKeyValDouble(QStringLiteral("A.Dbl"), 9.0), 2.5);
    EXPECT_TRUE(reopened->GetKeyValBool(QStringLiteral("A.Bool"), false));
    for (const char *key : {"A.Str", "A.Int", "A.Dbl", "A.Bool"})
        EXPECT_EQ(Rows(Default, key), 1) << key;
}

// The first start's defaults are held back and written together: reads answer from memory
// with the first default, and a write, a listing or switching it off stores them, each once.
TEST_F(DBProfileTest, DeferredDefaultsAreStoredOnceWhenWritesListingsOrTheEndComeFirst)
{
    FStore.DeferDefaults(true);
    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("D.Str"), QStringLiteral("first")), QStringLiteral("first"));
    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("D.Str"), QStringLiteral("second")), QStringLiteral("first"));
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("D.Int"), 7), 7);
    EXPECT_TRUE(FStore.GetKeyValBool(QStringLiteral("D.Bool"), true));
    EXPECT_TRUE(FStore.GetKeyValBool(QStringLiteral("D.Bool"), false)) << "the first default holds";
    // Rows uses the connection the store itself works on, so a count of 0 means that nothing was
    // written yet, not merely that it is uncommitted.
    EXPECT_EQ(Rows(Default, QStringLiteral("D.Str")), 0) << "held back";

    // A listing stores them first, so that the profile is listed.
    const QStringList *profiles = FStore.GetProfiles();
    ASSERT_NE(profiles, nullptr);
    EXPECT_TRUE(profiles->contains(Default));
    for (const char *key : {"D.Str", "D.Int", "D.Bool"})
        EXPECT_EQ(Rows(Default, key), 1) << key;

    // A write to a held-back key replaces it rather than adding a second row.
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("D.Later"), 1), 1);
    // The default 1 is still held back when 2 is written. One row with 2 must remain: a second row
    // would make the key a duplicate, and a later flush of the 1 would undo the write.
    FStore.SetKeyValInt(QStringLiteral("D.Later"), 2);
    EXPECT_EQ(Rows(Default, QStringLiteral("D.Later")), 1);
    EXPECT_EQ(Reopened()->GetKeyValInt(QStringLiteral("D.Later"), 9), 2);

    // Held back for another profile, then stored when deferring ends.
    FStore.SetName(QStringLiteral("Studio"));
    // A held-back default belongs to the profile selected when it was read. It is read under
    // Studio, the store then goes back to Default, and the row must still land under Studio.
    EXPECT_DOUBLE_EQ(FStore.GetKeyValDouble(QStringLiteral("D.Dbl"), 1.25), 1.25);
    FStore.SetName(Default);
    // Switching the profile does not store what is held back; ending the deferral does.
    EXPECT_EQ(Rows(QStringLiteral("Studio"), QStringLiteral("D.Dbl")), 0);
    FStore.DeferDefaults(false);
    EXPECT_EQ(Rows(QStringLiteral("Studio"), QStringLiteral("D.Dbl")), 1);
    EXPECT_DOUBLE_EQ(Reopened(QStringLiteral("Studio"))->GetKeyValDouble(QStringLiteral("D.Dbl"), 9.0), 1.25);

    // Without deferring, a missing key is stored at once again.
    FStore.GetKeyValStr(QStringLiteral("D.Now"), QStringLiteral("x"));
    EXPECT_EQ(Rows(Default, QStringLiteral("D.Now")), 1);
}

TEST_F(DBProfileTest, DuplicateRowsReadAsTheDefaultAndAreAllWritten)
{
    // All three value columns are filled, so the fallbacks below come from the duplicate and not
    // from a null column.
    for (int i = 0; i < 2; ++i)
        InsertRow(QStringLiteral("Dup.Key"), QStringLiteral("stored"), 7, 7.5);

    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("Dup.Key"), QStringLiteral("fallback")),
              QStringLiteral("fallback"));
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("Dup.Key"), -1), -1);
    EXPECT_DOUBLE_EQ(FStore.GetKeyValDouble(QStringLiteral("Dup.Key"), -1.0), -1.0);
    // Reading a duplicated key returns the default without storing it, otherwise a third row would
    // appear here.
    EXPECT_EQ(Rows(Default, QStringLiteral("Dup.Key")), 2);

    // A write updates the rows that are there: both change from 7 to 11 and the count stays 2.
    FStore.SetKeyValInt(QStringLiteral("Dup.Key"), 11);
    EXPECT_EQ(Rows(Default, QStringLiteral("Dup.Key")), 2);
    EXPECT_EQ(FConnection
                  .Scalar(QStringLiteral("SELECT COUNT(*) FROM PROFILES WHERE KEY = ? AND VAL_INT = 11"),
                          {"Dup.Key"})
                  .toInt(),
              2);
    // Both rows now hold 11, yet the read still gives -1: the number of rows decides, not whether
    // their values agree.
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("Dup.Key"), -1), -1);
}

TEST_F(DBProfileTest, BooleansAreTrueOnlyForTheWordTrue)
{
    // The word is matched without regard to case. Other text, such as 1, yes or the empty string,
    // reads as false.
    const struct
    {
        const char *FStored;
        bool FExpected;
    } cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"false", false},
                 {"1", false},   {"yes", false}, {"", false}};
    int index = 0;
    for (const auto &item : cases) {
        const QString key = QStringLiteral("Bool.%1").arg(index++);
        InsertRow(key, QString::fromUtf8(item.FStored), QVariant(), QVariant());
        // The default passed is the opposite of the expected result, so an answer taken from the
        // default would fail. For "yes" the default is true and false must come back.
        EXPECT_EQ(FStore.GetKeyValBool(key, !item.FExpected), item.FExpected) << item.FStored;
    }
}

// A row that exists counts as stored even when its columns are null, so the defaults are not used:
// 5 becomes 0 and true becomes false.
TEST_F(DBProfileTest, NullColumnsReadAsEmptyOrZero)
{
    InsertRow(QStringLiteral("Null.Key"), QVariant(), QVariant(), QVariant());
    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("Null.Key"), QStringLiteral("fallback")), QString());
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("Null.Key"), 5), 0);
    EXPECT_DOUBLE_EQ(FStore.GetKeyValDouble(QStringLiteral("Null.Key"), 5.0), 0.0);
    EXPECT_FALSE(FStore.GetKeyValBool(QStringLiteral("Null.Key"), true));
}

TEST_F(DBProfileTest, ProfilesAreListedSeparatedAndDeleted)
{
    // With a connection, an empty table gives an empty list. A null pointer is what a store
    // without a connection returns, as a later test shows.
    ASSERT_NE(FStore.GetProfiles(), nullptr);
    EXPECT_TRUE(FStore.GetProfiles()->isEmpty());

    const QString names[] = {QStringLiteral("Studio"), Default, QStringLiteral("Außen"),
                             QStringLiteral("写真")};
    int value = 0;
    for (const QString &name : names) {
        FStore.SetName(name);
        // The same key gets 1, 2, 3 and 4 in the four profiles, so a read that ignored the profile
        // name could not match them all.
        FStore.SetKeyValInt(QStringLiteral("Shared.Key"), ++value);
        FStore.SetKeyValStr(QStringLiteral("Shared.Name"), name);
    }
    QStringList expected(std::begin(names), std::end(names));
    // The profiles are saved in another order than they are listed. QString sorts by code unit,
    // which puts Außen first, then Default, Studio and 写真.
    std::sort(expected.begin(), expected.end());
    const QStringList *listed = FStore.GetProfiles();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(*listed, expected);

    value = 0;
    for (const QString &name : names) {
        FStore.SetName(name);
        EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("Shared.Key"), -1), ++value);
        EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("Shared.Name"), QString()), name);
    }

    // Subscribed this late so that the notes cover the deletions and the listing after them.
    NoteRecorder notes(FMonitor);
    // The last name set was 写真, so Delete works on the name it is given and not on the selected
    // profile.
    FStore.Delete(QStringLiteral("Studio"));
    // Deleting a profile that does not exist is no error and leaves no note.
    FStore.Delete(QStringLiteral("Nobody"));
    expected.removeOne(QStringLiteral("Studio"));
    EXPECT_EQ(*FStore.GetProfiles(), expected);
    EXPECT_EQ(Rows(QStringLiteral("Studio"), QStringLiteral("Shared.Key")), 0);
    EXPECT_EQ(Rows(Default, QStringLiteral("Shared.Key")), 1);
    EXPECT_TRUE(notes.Notes().isEmpty()) << notes.Notes().join('\n').toStdString();
}

TEST_F(DBProfileTest, DatabaseErrorsAreNotedAndGiveTheDefault)
{
    // Without the table the queries of the store fail while the connection itself stays open.
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("DROP TABLE PROFILES")));
    NoteRecorder notes(FMonitor);
    // Set after the recorder starts: the count below leaves no room for a note from selecting a
    // profile.
    FStore.SetName(QStringLiteral("Studio"));

    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("A.Key"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(FStore.GetKeyValBool(QStringLiteral("A.Key"), true));
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("A.Key"), 3), 3);
    EXPECT_DOUBLE_EQ(FStore.GetKeyValDouble(QStringLiteral("A.Key"), 3.5), 3.5);
    FStore.SetKeyValStr(QStringLiteral("A.Key"), QStringLiteral("x"));
    FStore.SetKeyValBool(QStringLiteral("A.Key"), true);
    FStore.SetKeyValInt(QStringLiteral("A.Key"), 1);
    FStore.SetKeyValDouble(QStringLiteral("A.Key"), 1.0);
    FStore.Delete(QStringLiteral("Studio"));
    const QStringList *listed = FStore.GetProfiles();
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(listed->isEmpty());

    // Listed in the order of the ten calls above, one note for one call. A failed read therefore
    // does not add a second note for trying to store its default.
    const char *prefixes[] = {"GetKeyValStr: Studio.A.Key - ",
                              "GetKeyValBool: Studio.A.Key - ",
                              "GetKeyValInt: Studio.A.Key - ",
                              "PROFILE_GetKeyValDouble: Studio.A.Key - ",
                              "SetKeyValStr: Studio.A.Key - ",
                              "SetKeyValBool: Studio.A.Key - ",
                              "SetKeyValInt: Studio.A.Key - ",
                              "SetKeyValDouble: Studio.A.Key - ",
                              "Delete: Studio - ",
                              "GetProfiles: "};
    const QStringList recorded = notes.Notes();
    // Fatal, because the loop below uses the index of a note to pick its prefix.
    ASSERT_EQ(recorded.size(), std::size(prefixes)) << recorded.join('\n').toStdString();
    for (int i = 0; i < recorded.size(); ++i) {
        EXPECT_TRUE(recorded[i].startsWith(QString::fromUtf8(prefixes[i]))) << recorded[i].toStdString();
        EXPECT_TRUE(recorded[i].contains(QStringLiteral("PROFILES"))) << recorded[i].toStdString();
    }
}

TEST_F(DBProfileTest, APreloadAnswersReadsFromOneQueryAndKeepsWritesCurrent)
{
    // Inserted before Preload, which reads the rows as they stand: a text, a double and a key with
    // two rows.
    InsertRow(QStringLiteral("Body.ISO"), QStringLiteral("400"), QVariant(), QVariant());
    InsertRow(QStringLiteral("LV.Gamma"), QVariant(), QVariant(), 1.5);
    InsertRow(QStringLiteral("Twice"), QVariant(), 1, QVariant());
    InsertRow(QStringLiteral("Twice"), QVariant(), 2, QVariant());
    FStore.Preload();
    ASSERT_TRUE(FStore.Preloaded());
    // Rows changed behind the store's back are not read again while preloaded.
    ASSERT_EQ(FConnection.ExecuteRows(QStringLiteral("UPDATE PROFILES SET VAL_STR = '800' WHERE KEY = 'Body.ISO'")), 1);
    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("Body.ISO"), QStringLiteral("200")), QStringLiteral("400"));
    EXPECT_DOUBLE_EQ(FStore.GetKeyValDouble(QStringLiteral("LV.Gamma"), 1), 1.5);
    // Preloading keeps the rule for duplicates: with rows holding 1 and 2, neither is chosen and 7
    // comes back.
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("Twice"), 7), 7) << "duplicates give the default";

    // A missing key is still stored once with its default.
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("New.Key"), 9), 9);
    // The default 9 went into the preloaded rows as well as the table, so the second read finds 9
    // and ignores the 5.
    EXPECT_EQ(FStore.GetKeyValInt(QStringLiteral("New.Key"), 5), 9);
    EXPECT_EQ(Rows(Default, QStringLiteral("New.Key")), 1);
    // Writes reach the database and the preloaded rows.
    FStore.SetKeyValBool(QStringLiteral("Flag"), true);
    EXPECT_TRUE(FStore.GetKeyValBool(QStringLiteral("Flag"), false));
    FStore.SetKeyValStr(QStringLiteral("Body.ISO"), QStringLiteral("1600"));
    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("Body.ISO"), QString()), QStringLiteral("1600"));
    // Read over the second connection, so the write is known to have reached the table and not
    // just the preloaded rows.
    EXPECT_EQ(Reopened()->GetKeyValStr(QStringLiteral("Body.ISO"), QString()), QStringLiteral("1600"));

    FStore.EndPreload();
    ASSERT_EQ(FConnection.ExecuteRows(QStringLiteral("UPDATE PROFILES SET VAL_STR = '3200' WHERE KEY = 'Body.ISO'")), 1);
    // After EndPreload reads go to the table again, so this change made past the store is seen,
    // unlike the 800 earlier.
    EXPECT_EQ(FStore.GetKeyValStr(QStringLiteral("Body.ISO"), QString()), QStringLiteral("3200"));
    // Switching the profile drops what was preloaded of the old one.
    FStore.Preload();
    // Preloaded rows belong to one profile. Keeping them after the switch would answer for Other
    // with values of Default.
    FStore.SetName(QStringLiteral("Other"));
    EXPECT_FALSE(FStore.Preloaded());
}

// Without a connection reads give back the default they were passed, while writing and deleting
// simply return.
TEST(DBProfileWithoutConnection, GivesDefaultsAndStoresNothing)
{
    brxTDBProfile store;
    store.SetName(Default);
    EXPECT_FALSE(store.HasConnection());
    EXPECT_EQ(store.GetKeyValStr(QStringLiteral("A.Key"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(store.GetKeyValBool(QStringLiteral("A.Key"), true));
    EXPECT_EQ(store.GetKeyValInt(QStringLiteral("A.Key"), 3), 3);
    EXPECT_DOUBLE_EQ(store.GetKeyValDouble(QStringLiteral("A.Key"), 3.5), 3.5);
    store.SetKeyValInt(QStringLiteral("A.Key"), 1);
    store.Delete(Default);
    // A null pointer, not an empty list, so callers have to check before using the result.
    EXPECT_EQ(store.GetProfiles(), nullptr);
}

TEST(DBProfileGlobal, ExistsBetweenCreateAndDestroy)
{
    // Holds as long as no other test in the same program leaves a global store behind.
    EXPECT_EQ(brxDBProfile(), nullptr);
    brxTDBProfile *created = brxTDBProfile::CreateGlobal();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(brxDBProfile(), created);
    brxTDBProfile::DestroyGlobal();
    EXPECT_EQ(brxDBProfile(), nullptr);
}

TEST(PrepEmptyComboBox, LeavesOnlyTheValueSelected)
{
    QComboBox box;
    box.addItems({QStringLiteral("one"), QStringLiteral("two")});
    // Selecting the second entry first makes the move to index 0 visible.
    box.setCurrentIndex(1);
    brxPrepEmptyComboBox(&box, QStringLiteral("Größe"));
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.currentText(), QStringLiteral("Größe"));
}

} // namespace
