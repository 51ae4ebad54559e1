/*
 * Checks a store of typed values that are grouped under backslash-separated keys and kept in an
 * ini file. A test opens a key, writes values, and saves them with Flush or by letting the object
 * go. It then reads them through a second object on the same file, so that the file and not the
 * writer's memory is tested. Each value carries its kind, and a read of another kind gives no
 * value or the caller's default. The tests share no state, since each has its own temporary
 * folder.
 */
#include "platform/registry/brxTRegistry.h"

#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unistd.h>

namespace {

// The leading backslash makes the path start at the root. The dots and the space belong to the
// key's name and separate nothing.
const QString Key = QStringLiteral("\\Software\\VantorixCanon 1.0.0.1");

// A registry file in a fresh temporary config folder.
class Registry : public ::testing::Test
{
protected:
    // Nothing in the fixture creates this subfolder, so the first save has to.
    QString FileName() const { return FDir.File(QStringLiteral("Vantorix/registry.ini")); }
    // Each call builds a new object on the same file and creates the key if it is missing. The
    // caller owns the object and can end its life to finish writing.
    std::unique_ptr<brxTRegistry> Open() const
    {
        auto registry = std::make_unique<brxTRegistry>(FileName());
        registry->OpenKey(Key, true);
        return registry;
    }

    vtest::TempFolder FDir;
};

TEST_F(Registry, EveryValueKindRoundTripsThroughTheFile)
{
    // The data starts with a zero byte, so the length must be given: 4 raw bytes and the 5
    // characters after them make 9.
    const QByteArray binary("\x00\x01\xfe\xff, \"=;", 9);
    // The text is made of characters that could be taken for ini syntax, such as quotes,
    // separators, a section head and a comment after a line break. It must come back unchanged.
    const QString text = QStringLiteral("C:/x, \"quoted\"; = [section] @Variant(x) \u00e9\u4e2d\n#end");
    {
        auto writer = Open();
        writer->WriteInteger(QStringLiteral("Int"), -123456);
        writer->WriteInteger(QStringLiteral("IntMin"), std::numeric_limits<qint32>::min());
        writer->WriteInteger(QStringLiteral("IntMax"), std::numeric_limits<qint32>::max());
        writer->WriteBool(QStringLiteral("BoolOn"), true);
        writer->WriteBool(QStringLiteral("BoolOff"), false);
        writer->WriteString(QStringLiteral("Text"), text);
        writer->WriteString(QStringLiteral("Empty"), QString());
        writer->WriteBinary(QStringLiteral("Bytes"), binary);
        writer->WriteBinary(QStringLiteral("NoBytes"), QByteArray());
        writer->WriteFloat(QStringLiteral("Float"), 0.1);
        writer->WriteFloat(QStringLiteral("Negative"), -2.5e-300);
        // The slash and backslash must stay part of the name and not open a subkey. The literal
        // "%2F" must not come back as a slash.
        writer->WriteString(QStringLiteral("Odd/Name\\With%2F"), QStringLiteral("odd"));
        ASSERT_TRUE(writer->Flush());
    }
    QFile file(FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The number is stored as 32 bits in two's complement: 2^32 - 123456 = 4294843840, which is
    // fffe1dc0 in hex.
    EXPECT_TRUE(file.readAll().contains("Int=dword:fffe1dc0")); // readable, and says its kind

    const auto reader = Open();
    EXPECT_EQ(reader->TryReadInteger(QStringLiteral("Int")), -123456);
    EXPECT_EQ(reader->TryReadInteger(QStringLiteral("IntMin")), std::numeric_limits<qint32>::min());
    EXPECT_EQ(reader->TryReadInteger(QStringLiteral("IntMax")), std::numeric_limits<qint32>::max());
    EXPECT_EQ(reader->TryReadBool(QStringLiteral("BoolOn")), true);
    EXPECT_EQ(reader->TryReadBool(QStringLiteral("BoolOff")), false);
    EXPECT_EQ(reader->TryReadString(QStringLiteral("Text")), text);
    // The comparison fails on an empty optional, so an empty text that was stored stays distinct
    // from a missing value.
    EXPECT_EQ(reader->TryReadString(QStringLiteral("Empty")), QString());
    EXPECT_EQ(reader->TryReadBinary(QStringLiteral("Bytes")), binary);
    EXPECT_EQ(reader->TryReadBinary(QStringLiteral("NoBytes")), QByteArray());
    EXPECT_EQ(reader->TryReadFloat(QStringLiteral("Float")), 0.1); // bit for bit
    EXPECT_EQ(reader->TryReadFloat(QStringLiteral("Negative")), -2.5e-300);
    EXPECT_EQ(reader->TryReadString(QStringLiteral("Odd/Name\\With%2F")), QStringLiteral("odd"));
    // Listing must give the name as it was written, not in an escaped form.
    EXPECT_TRUE(reader->GetValueNames().contains(QStringLiteral("Odd/Name\\With%2F")));
}

TEST_F(Registry, MissingValuesGiveTheCallersDefault)
{
    const auto registry = Open();
    EXPECT_FALSE(registry->ValueExists(QStringLiteral("Nothing")));
    EXPECT_EQ(registry->GetDataType(QStringLiteral("Nothing")), brxTRegistry::TDataType::None);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("Nothing"), 42), 42);
    EXPECT_EQ(registry->ReadBool(QStringLiteral("Nothing"), true), true);
    EXPECT_EQ(registry->ReadString(QStringLiteral("Nothing"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(registry->ReadBinary(QStringLiteral("Nothing"), QByteArray("b")), QByteArray("b"));
    EXPECT_EQ(registry->ReadFloat(QStringLiteral("Nothing"), 1.5), 1.5);
    // The Try forms have no default and report a missing value as an empty optional.
    EXPECT_FALSE(registry->TryReadInteger(QStringLiteral("Nothing")).has_value());
}

TEST_F(Registry, AValueOfAnotherKindIsNotReadAsThisOne)
{
    auto registry = Open();
    registry->WriteInteger(QStringLiteral("Int"), 7);
    registry->WriteString(QStringLiteral("Text"), QStringLiteral("7"));
    // Four bytes are as many as an integer takes, yet the value must still count as binary.
    registry->WriteBinary(QStringLiteral("FourBytes"), QByteArray("abcd"));
    const struct
    {
        const char *name;
        brxTRegistry::TDataType type;
        bool integer, text, binary, floating;
    } cases[] = {
        {"Int", brxTRegistry::TDataType::Integer, true, false, false, false},
        {"Text", brxTRegistry::TDataType::String, false, true, false, false},
        {"FourBytes", brxTRegistry::TDataType::Binary, false, false, true, false}, // a float needs 8 bytes
    };
    // Every reader is tried on every value, so that exactly the matching kinds succeed. The text
    // "7" is not converted to a number.
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(registry->GetDataType(name), c.type) << c.name;
        EXPECT_EQ(registry->TryReadInteger(name).has_value(), c.integer) << c.name;
        // Booleans share the integer kind, so the 7 can be read as one.
        EXPECT_EQ(registry->TryReadBool(name).has_value(), c.integer) << c.name;
        EXPECT_EQ(registry->TryReadString(name).has_value(), c.text) << c.name;
        EXPECT_EQ(registry->TryReadBinary(name).has_value(), c.binary) << c.name;
        EXPECT_EQ(registry->TryReadFloat(name).has_value(), c.floating) << c.name;
        EXPECT_TRUE(registry->ValueExists(name));
    }
    // A value of the wrong kind gives the default just as a missing one does.
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("Text"), -1), -1);
    EXPECT_EQ(registry->ReadString(QStringLiteral("Int"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(Registry, HandEditedValuesOfNoKnownKindAreRefused)
{
    vtest::TempFolder dir;
    // The file is written by hand before the registry object exists. Its section and the part
    // before the backslash together form the key \Software\App.
    const QString file = dir.Write(QStringLiteral("registry.ini"),
                                   "[Software]\nApp\\Plain=12\nApp\\List=a, b\nApp\\BadInt=dword:12\n"
                                   "App\\BadHex=hex:0g\nApp\\Good=dword:0000000c\n");
    brxTRegistry registry(file);
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\App"), false));
    // Unknown differs from None: the value is there, but its text names no kind.
    for (const char *name : {"Plain", "List"})
        EXPECT_EQ(registry.GetDataType(QString::fromLatin1(name)), brxTRegistry::TDataType::Unknown) << name;
    // BadInt has the right prefix but two digits where Good has eight, so it is refused and not
    // read as a short number.
    for (const char *name : {"Plain", "List", "BadInt"})
        EXPECT_EQ(registry.ReadInteger(QString::fromLatin1(name), -1), -1) << name;
    // The letter g is not a hex digit, and one bad byte makes the whole value unreadable.
    EXPECT_FALSE(registry.TryReadBinary(QStringLiteral("BadHex")).has_value());
    // Hex 0000000c is 12, which shows that the refusals above come from the values and not from
    // the file.
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("Good"), -1), 12);
}

TEST_F(Registry, KeysAreOpenedCreatedAndDeleted)
{
    brxTRegistry registry(FileName());
    // Without leave to create it, a missing key can't be opened, and the current path stays empty.
    EXPECT_FALSE(registry.OpenKey(Key, false));
    EXPECT_EQ(registry.CurrentPath(), QString());
    ASSERT_TRUE(registry.OpenKey(Key, true));
    EXPECT_EQ(registry.CurrentPath(), Key);
    // The dot is part of the value's name and makes no subkey.
    registry.WriteInteger(QStringLiteral("frmMain.Left"), 10);
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Placement"), true)); // relative to the current key
    EXPECT_EQ(registry.CurrentPath(), Key + QStringLiteral("\\Placement"));
    registry.WriteInteger(QStringLiteral("Top"), 20);
    registry.CloseKey();

    EXPECT_TRUE(registry.KeyExists(Key));
    // Forward slashes are accepted as separators too.
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("/Software/VantorixCanon 1.0.0.1/Placement")));
    // A parent key exists as soon as something is stored below it.
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\Software")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\Software\\VantorixNikon 1.0.0.1")));
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software"), false));
    // Only direct subkeys are listed, so Placement does not appear.
    EXPECT_EQ(registry.GetKeyNames(), QStringList{QStringLiteral("VantorixCanon 1.0.0.1")});

    // Another build's key stays when this one is reset.
    registry.OpenKey(QStringLiteral("\\Software\\VantorixCanon 1.0.0.2"), true);
    registry.WriteString(QStringLiteral("Theme"), QStringLiteral("Fluent Night"));
    registry.CloseKey();
    EXPECT_TRUE(registry.DeleteKey(Key));
    // The second call finds nothing left to delete and says so.
    EXPECT_FALSE(registry.DeleteKey(Key));
    ASSERT_TRUE(registry.Flush());

    brxTRegistry reread(FileName());
    EXPECT_FALSE(reread.KeyExists(Key));
    // Deleting a key takes its subkeys along.
    EXPECT_FALSE(reread.KeyExists(Key + QStringLiteral("\\Placement")));
    ASSERT_TRUE(reread.OpenKey(QStringLiteral("\\Software\\VantorixCanon 1.0.0.2"), false));
    EXPECT_EQ(reread.ReadString(QStringLiteral("Theme"), QString()), QStringLiteral("Fluent Night"));
}

TEST_F(Registry, DeletedValuesAreGone)
{
    auto registry = Open();
    registry->WriteInteger(QStringLiteral("A"), 1);
    registry->WriteInteger(QStringLiteral("B"), 2);
    EXPECT_TRUE(registry->DeleteValue(QStringLiteral("A")));
    // The result tells whether the value was there, so deleting it again gives false.
    EXPECT_FALSE(registry->DeleteValue(QStringLiteral("A")));
    ASSERT_TRUE(registry->Flush());
    const auto reader = Open();
    EXPECT_EQ(reader->GetValueNames(), QStringList{QStringLiteral("B")});
}

// Flush fails with the system's reason for what stands in the way.
TEST_F(Registry, AnUnwritableFileIsReportedByFlushWithTheReason)
{
    const QString blocker = FDir.Write(QStringLiteral("blocker"), "file, not a folder");
    // The reasons are the system's English texts for ENOTDIR and EISDIR, so the test expects
    // messages that are not translated.
    const struct
    {
        const char *FName;
        QString FFile;
        QString FReason;
    } cases[] = {
        {"a file in place of the folder", blocker + QStringLiteral("/registry.ini"),
         QStringLiteral("Not a directory")},
        {"a file in place of a parent", blocker + QStringLiteral("/Vantorix/registry.ini"),
         QStringLiteral("Not a directory")},
        {"a folder in place of the file", FDir.File(QStringLiteral("folder/registry.ini")),
         QStringLiteral("Is a directory")},
    };
    // This makes registry.ini itself a folder, and one that is not empty.
    QDir().mkpath(FDir.File(QStringLiteral("folder/registry.ini/inside")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FName);
        brxTRegistry registry(c.FFile);
        registry.WriteInteger(QStringLiteral("A"), 1);
        EXPECT_FALSE(registry.Flush());
        EXPECT_EQ(registry.LastError(), c.FReason);
    }
    // The same steps on a usable path succeed, so the failures above come from the paths alone.
    brxTRegistry good(FileName());
    good.WriteInteger(QStringLiteral("A"), 1);
    EXPECT_TRUE(good.Flush());
    EXPECT_TRUE(good.LastError().isEmpty());
}

// The file is replaced whole by a new one, never written in place: a write that breaks off
// leaves the old file as it was. (A second name of the old file still reads the old text.)
TEST_F(Registry, TheFileIsReplacedWholeNeverWrittenInPlace)
{
    // There is no Flush here. The temporary object dies at the end of the statement and has to
    // save by then, because the next step links to the file.
    Open()->WriteString(QStringLiteral("A"), QStringLiteral("old"));
    const QString before = FDir.File(QStringLiteral("before.ini"));
    // A hard link is a second name for the same file data. Writing in place would change what this
    // name shows, while putting a new file under the old name leaves it alone.
    ASSERT_EQ(::link(QFile::encodeName(FileName()).constData(), QFile::encodeName(before).constData()), 0);
    const QByteArray old = [&] {
        QFile file(before);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Without this check, two empty reads would count as equal at the end.
    ASSERT_TRUE(old.contains("old"));
    {
        const auto registry = Open();
        registry->WriteString(QStringLiteral("A"), QStringLiteral("new"));
        ASSERT_TRUE(registry->Flush());
    }
    QFile file(before);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(Open()->ReadString(QStringLiteral("A"), QString()), QStringLiteral("new"));
    // The new file must have taken the old one's place, with no helper file left in the folder.
    EXPECT_EQ(QDir(FDir.File(QStringLiteral("Vantorix"))).entryList(QDir::Files),
              QStringList{"registry.ini"});
}

TEST(RegistryLocation, TheDefaultFileLivesInTheUsersConfigFolder)
{
    EXPECT_EQ(brxTRegistry::DefaultFileName(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vantorix/registry.ini"));
    EXPECT_EQ(brxTRegistry().FileName(), brxTRegistry::DefaultFileName());
}

} // namespace
