#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

// A failure of the protection itself: no key could be read or created.
class EProtectError : public std::runtime_error
{
public:
    explicit EProtectError(const QString &AMessage) : std::runtime_error(AMessage.toStdString()) {}
};

// Protects secrets (stored passwords) for the current user: authenticated encryption
// (XSalsa20-Poly1305) with a random key kept in a file only the user can read
// ("<config>/Vantorix/protect.key", mode 0600, created on first use). A protected value
// that was altered, truncated or made with another key is refused, never returned as
// garbage. Safe to use from several threads and processes at once.
class brxTUserDataProtector
{
public:
    // Empty AKeyFileName means DefaultKeyFileName().
    explicit brxTUserDataProtector(const QString &AKeyFileName = QString());

    static QString DefaultKeyFileName();
    const QString &KeyFileName() const { return FKeyFileName; }

    // The protected form of APlain: a version byte, a random nonce and the sealed bytes.
    // Creates the key file when there is none. Throws EProtectError when the key cannot
    // be read or created, so a secret is never stored unprotected.
    QByteArray Encrypt(const QByteArray &APlain) const;

    // The plain bytes of a value made by Encrypt, or nothing when the value was altered,
    // is not of this form or there is no key; AError (when given) then says why.
    std::optional<QByteArray> Decrypt(const QByteArray &AProtected, QString *AError = nullptr) const;

private:
    QString FKeyFileName;
};
