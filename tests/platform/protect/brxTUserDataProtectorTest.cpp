/*
 * Checks that secrets are encrypted with a 32-byte key kept in a file, and that only unaltered
 * values made with that key can be opened. Encrypt creates the key file when it is absent, reuses
 * it afterwards and throws EProtectError when it can't get a usable key. Decrypt never throws in
 * these tests but returns an empty optional and an error text. The key file is the state that
 * protector objects share, so two objects on one path must open each other's values.
 */
#include "platform/protect/brxTUserDataProtector.h"

#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <future>
#include <vector>

namespace {

class Protector : public ::testing::Test
{
protected:
    QString KeyFile() const { return FDir.File(QStringLiteral("Vantorix/protect.key")); }

    vtest::TempFolder FDir;
    // KeyFile() reads FDir, so FDir must stay declared before this member. Members are built in
    // the order of declaration.
    brxTUserDataProtector FProtector{KeyFile()};
};

TEST_F(Protector, SecretsRoundTrip)
{
    // The explicit length keeps the zero byte inside the text: 10 bytes are written out, and the
    // 11th is the literal's closing zero.
    const QByteArray secrets[] = {QByteArray(), QByteArray("s3cret"), QByteArray("p\xc3\xa4ss\0word", 11),
                                  QByteArray(100000, 'x')};
    for (const QByteArray &secret : secrets) {
        const QByteArray sealed = FProtector.Encrypt(secret);
        // Every byte array contains the empty one, so the empty secret is left out of this check.
        EXPECT_FALSE(sealed.contains(secret) && !secret.isEmpty()) << "clear text in the protected value";
        QString error;
        const std::optional<QByteArray> opened = FProtector.Decrypt(sealed, &error);
        ASSERT_TRUE(opened.has_value()) << error.toStdString();
        EXPECT_EQ(*opened, secret);
    }
    // Another object (another run of the program) with the same key file opens it too.
    EXPECT_EQ(brxTUserDataProtector(KeyFile()).Decrypt(FProtector.Encrypt("again")), QByteArray("again"));
}

TEST_F(Protector, EqualSecretsGiveDifferentProtectedValues)
{
    // Equal results would show anyone reading the stored values that two secrets are the same.
    EXPECT_NE(FProtector.Encrypt("same"), FProtector.Encrypt("same"));
}

TEST_F(Protector, TheKeyFileIsCreatedOnFirstUseReadableByTheUserOnly)
{
    EXPECT_FALSE(QFileInfo::exists(KeyFile()));
    FProtector.Encrypt("x");
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(KeyFile()).constData(), &info), 0);
    // The mask takes in the set-id and sticky bits as well, so exactly read and write for the
    // owner is accepted.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    const QByteArray key = [&] {
        QFile f(KeyFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    FProtector.Encrypt("y"); // the key is reused, not replaced
    QFile again(KeyFile());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), key);
    // no temporary files are left beside it
    EXPECT_EQ(QDir(FDir.File(QStringLiteral("Vantorix"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("protect.key")});
}

TEST_F(Protector, ConcurrentFirstUsesAgreeOnOneKey)
{
    // Eight objects race to create the same absent key file. If one of them sealed with a key that
    // was then replaced, its value could not be opened below.
    std::vector<std::future<QByteArray>> sealed;
    for (int i = 0; i < 8; ++i)
        sealed.push_back(
            std::async(std::launch::async, [this] { return brxTUserDataProtector(KeyFile()).Encrypt("k"); }));
    for (auto &s : sealed)
        EXPECT_EQ(FProtector.Decrypt(s.get()), QByteArray("k"));
}

TEST_F(Protector, AlteredValuesAreRefusedWithAnError)
{
    const QByteArray sealed = FProtector.Encrypt("database password");
    std::vector<QByteArray> altered;
    for (qsizetype at :
         {qsizetype(0), qsizetype(1), qsizetype(24), qsizetype(25), qsizetype(40), sealed.size() - 1}) {
        QByteArray copy = sealed;
        // Flipping one bit changes the byte whatever its value was.
        copy[at] = static_cast<char>(copy.at(at) ^ 0x01);
        altered.push_back(copy);
    }
    altered.push_back(sealed.left(sealed.size() - 1)); // truncated
    altered.push_back(sealed + QByteArray(1, 'x'));    // extended
    altered.push_back(sealed.left(20));                // shorter than a header
    altered.push_back(QByteArray());
    altered.push_back(QByteArray("database password")); // plain text is not a protected value
    for (const QByteArray &bad : altered) {
        QString error;
        EXPECT_FALSE(FProtector.Decrypt(bad, &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(Protector, AValueFromAnotherKeyIsRefused)
{
    const vtest::TempFolder other;
    const QByteArray sealed = brxTUserDataProtector(other.File(QStringLiteral("protect.key"))).Encrypt("pw");
    // The fixture needs a key of its own here. Otherwise Decrypt would fail for lack of a key,
    // which is a different case.
    FProtector.Encrypt("make my own key");
    QString error;
    EXPECT_FALSE(FProtector.Decrypt(sealed, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Protector, DecryptWithoutAKeyFailsAndCreatesNone)
{
    const QByteArray sealed = brxTUserDataProtector(FDir.File(QStringLiteral("elsewhere.key"))).Encrypt("pw");
    QString error;
    EXPECT_FALSE(FProtector.Decrypt(sealed, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    // A newly made key could not open the value anyway, so a failed Decrypt must leave nothing
    // behind.
    EXPECT_FALSE(QFileInfo::exists(KeyFile()));
}

TEST_F(Protector, ADamagedKeyFileStopsEncryption)
{
    // The lengths 31 and 33 lie on both sides of the valid 32. An existing empty file counts as
    // damaged and not as absent, so no new key is written into it.
    for (const QByteArray &damaged : {QByteArray(31, 'k'), QByteArray(33, 'k'), QByteArray()}) {
        FDir.Write(QStringLiteral("Vantorix/protect.key"), damaged);
        EXPECT_THROW(FProtector.Encrypt("pw"), EProtectError) << damaged.size();
    }
}

TEST_F(Protector, AnUncreatableKeyFileStopsEncryption)
{
    // The path runs through a plain file, so neither the folder nor the key file can be made.
    const QString blocker = FDir.Write(QStringLiteral("blocker"), "a file, not a folder");
    EXPECT_THROW(brxTUserDataProtector(blocker + QStringLiteral("/protect.key")).Encrypt("pw"),
                 EProtectError);
}

TEST(ProtectorLocation, TheDefaultKeyLivesInTheUsersConfigFolder)
{
    // The expected path uses XDG_CONFIG_HOME as it stands, so the variable has to be set for the
    // test run.
    EXPECT_EQ(brxTUserDataProtector::DefaultKeyFileName(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vantorix/protect.key"));
    EXPECT_EQ(brxTUserDataProtector().KeyFileName(), brxTUserDataProtector::DefaultKeyFileName());
}

} // namespace
