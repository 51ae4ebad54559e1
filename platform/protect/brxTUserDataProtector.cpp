/*
 * Encrypts and decrypts values with libsodium's secretbox under a key stored in a file. Encrypt
 * loads the key through LoadOrCreateKey, which makes the file on first use; Decrypt only reads it,
 * since a new key could open no earlier value. The key is read from the file again for each call
 * and held in a TKey that wipes it, so the object itself keeps just the file name. A protected
 * value is the version byte, the nonce, then the authentication tag and the ciphertext.
 */
#include "platform/protect/brxTUserDataProtector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char FormatVersion = 1;
constexpr qsizetype HeaderSize = 1 + crypto_secretbox_NONCEBYTES;

void EnsureSodium()
{
    // sodium_init returns 1 when the library was already initialised, so only a negative status is
    // a failure; the stored status makes later calls throw as well.
    static const int status = sodium_init(); // thread-safe once-only initialisation
    if (status < 0)
        throw EProtectError(QStringLiteral("The encryption library could not be initialised"));
}

// Reads errno, so it must be called before anything else can change it.
QString SystemError(const QString &AWhat, const QString &APath)
{
    return QStringLiteral("%1 %2: %3").arg(AWhat, APath, QString::fromLocal8Bit(std::strerror(errno)));
}

// The key bytes, wiped when they go out of scope.
class TKey
{
public:
    TKey() = default;
    ~TKey() { sodium_memzero(FBytes.data(), FBytes.size()); }
    TKey(const TKey &) = delete;
    TKey &operator=(const TKey &) = delete;

    unsigned char *Data() { return FBytes.data(); }
    const unsigned char *Data() const { return FBytes.data(); }
    static constexpr size_t Size = crypto_secretbox_KEYBYTES;

private:
    std::array<unsigned char, Size> FBytes{};
};

// A file descriptor closed with its owner.
class TFd
{
public:
    explicit TFd(int AFd) : FFd(AFd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Only an absent file is reported as Missing and may lead to a new key; other failures throw,
// because replacing an existing key would make values protected with it unreadable.
enum class TKeyRead
{
    Read,
    Missing
};

TKeyRead ReadKey(const QString &APath, TKey &AKey)
{
    const QByteArray path = QFile::encodeName(APath);
    // O_NOFOLLOW makes open fail when the last part of the path is a symbolic link, which then
    // ends in the throw below.
    const TFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            return TKeyRead::Missing;
        throw EProtectError(SystemError(QStringLiteral("Cannot read the key file"), APath));
    }
    // One byte more than a key tells a longer (damaged) file from a good one.
    std::array<unsigned char, TKey::Size + 1> buffer{};
    size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t n = ::read(fd.Get(), buffer.data() + total, buffer.size() - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EProtectError(SystemError(QStringLiteral("Cannot read the key file"), APath));
        if (n == 0)
            break;
        total += static_cast<size_t>(n);
    }
    if (total == TKey::Size)
        std::memcpy(AKey.Data(), buffer.data(), TKey::Size);
    // Wiped before the size is judged, so the exception for a damaged file leaves no copy here.
    sodium_memzero(buffer.data(), buffer.size());
    if (total != TKey::Size)
        throw EProtectError(QStringLiteral("The key file %1 is damaged").arg(APath));
    return TKeyRead::Read;
}

bool WriteAll(int AFd, const unsigned char *AData, size_t ASize)
{
    size_t done = 0;
    while (done < ASize) {
        const ssize_t n = ::write(AFd, AData + done, ASize - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a new key under a temporary name (mode 0600 from its creation) and links it to
// APath, which never replaces a key another process created meanwhile.
void CreateKey(const QString &APath)
{
    const QString folder = QFileInfo(APath).absolutePath();
    if (!QDir().mkpath(folder))
        throw EProtectError(QStringLiteral("Cannot create the folder %1").arg(folder));
    // In the key's own folder, because link works only within one file system; mkostemp replaces
    // the X characters in this buffer.
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("/.protect-key-XXXXXX"));
    const TFd fd(::mkostemp(pattern.data(), O_CLOEXEC)); // created with mode 0600
    if (fd.Get() < 0)
        throw EProtectError(SystemError(QStringLiteral("Cannot create a key file in"), folder));
    TKey key;
    randombytes_buf(key.Data(), TKey::Size);
    // Flushed to disk before the key gets its final name, so that name is not given to a file
    // still being written.
    const bool written = WriteAll(fd.Get(), key.Data(), TKey::Size) && ::fsync(fd.Get()) == 0;
    const QByteArray target = QFile::encodeName(APath);
    // EEXIST counts as success: another process was first, and its key is the one to use.
    const bool linked = written && (::link(pattern.constData(), target.constData()) == 0 || errno == EEXIST);
    const int linkErrno = errno;
    ::unlink(pattern.constData());
    if (!linked) {
        errno = linkErrno;
        throw EProtectError(SystemError(QStringLiteral("Cannot create the key file"), APath));
    }
}

void LoadOrCreateKey(const QString &APath, TKey &AKey)
{
    if (ReadKey(APath, AKey) == TKeyRead::Read)
        return;
    CreateKey(APath);
    // Read back instead of using the generated key: when two processes both find no file, one link
    // wins and both load the winner's key.
    if (ReadKey(APath, AKey) != TKeyRead::Read)
        throw EProtectError(QStringLiteral("The key file %1 vanished after its creation").arg(APath));
}

std::optional<QByteArray> Refuse(QString *AError, const QString &AReason)
{
    if (AError)
        *AError = AReason;
    return std::nullopt;
}

} // namespace

brxTUserDataProtector::brxTUserDataProtector(const QString &AKeyFileName)
    : FKeyFileName(AKeyFileName.isEmpty() ? DefaultKeyFileName() : AKeyFileName)
{}

QString brxTUserDataProtector::DefaultKeyFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Vantorix/protect.key");
}

QByteArray brxTUserDataProtector::Encrypt(const QByteArray &APlain) const
{
    EnsureSodium();
    TKey key;
    LoadOrCreateKey(FKeyFileName, key);
    // Ten plain bytes give 1 + 24 + 16 + 10 = 51 bytes; each of them is written below, so the
    // buffer needs no clearing.
    QByteArray result(HeaderSize + crypto_secretbox_MACBYTES + APlain.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(result.data());
    out[0] = FormatVersion;
    unsigned char *nonce = out + 1;
    // A fresh nonce for each value: secretbox must not see the same nonce twice under one key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + HeaderSize, reinterpret_cast<const unsigned char *>(APlain.constData()),
                          static_cast<unsigned long long>(APlain.size()), nonce, key.Data());
    return result;
}

std::optional<QByteArray> brxTUserDataProtector::Decrypt(const QByteArray &AProtected, QString *AError) const
{
    // Outside the try block, so a failed library initialisation reaches the caller as
    // EProtectError instead of a refusal.
    EnsureSodium();
    // The size is tested first, so at(0) is not reached for an empty value; 41 bytes, the form of
    // an empty plain text, is the least that passes.
    if (AProtected.size() < HeaderSize + static_cast<qsizetype>(crypto_secretbox_MACBYTES) ||
        AProtected.at(0) != FormatVersion)
        return Refuse(AError, QStringLiteral("The value is not a protected value"));
    TKey key;
    try {
        if (ReadKey(FKeyFileName, key) == TKeyRead::Missing)
            return Refuse(AError, QStringLiteral("There is no key file %1").arg(FKeyFileName));
    } catch (const EProtectError &error) {
        return Refuse(AError, QString::fromStdString(error.what()));
    }
    const auto *in = reinterpret_cast<const unsigned char *>(AProtected.constData());
    const qsizetype sealedSize = AProtected.size() - HeaderSize;
    QByteArray plain(sealedSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), in + HeaderSize,
                                   static_cast<unsigned long long>(sealedSize), in + 1, key.Data()) != 0)
        return Refuse(AError, QStringLiteral("The protected value was altered or made with another key"));
    return plain;
}
