/*
 * Sets exiv2 up once per process and opens images from a path or from memory; both ways run the
 * setup first.
 */
#include "catalogue/metadata/brxTExiv2.h"

#include <QFile>

#include <mutex>

namespace {

// The XMP toolkit is not thread-safe; exiv2 calls this around every use of it.
void XmpLockUnlock(void *ALockData, bool ALock)
{
    auto *lock = static_cast<std::recursive_mutex *>(ALockData);
    if (ALock)
        lock->lock();
    else
        lock->unlock();
}

} // namespace

void brxTExiv2::Initialize()
{
    static std::once_flag once;
    // Static because exiv2 keeps the pointer and locks through it long after this call has
    // returned.
    static std::recursive_mutex xmpLock;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(XmpLockUnlock, &xmpLock);
    });
}

brxTExiv2::TImage brxTExiv2::Open(const QString &APath)
{
    Initialize();
    // exiv2 0.27 returns an auto_ptr; release hands its ownership to the unique_ptr.
    return TImage(Exiv2::ImageFactory::open(QFile::encodeName(APath).toStdString()).release());
}

brxTExiv2::TImage brxTExiv2::Open(const QByteArray &ABytes)
{
    Initialize();
    return TImage(Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(ABytes.constData()),
                                            static_cast<long>(ABytes.size()))
                      .release());
}
