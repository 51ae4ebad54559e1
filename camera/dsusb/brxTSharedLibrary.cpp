/*
 * Owns one system loader handle, hands it on when moved and closes it at the end. A null FHandle
 * means that nothing is loaded, and the methods rely on that.
 */
#include "camera/dsusb/brxTSharedLibrary.h"

#include <QFile>

#include <dlfcn.h>
#include <utility>

namespace {
QString LastLoaderError()
{
    // dlerror clears the message as it returns it, so it is read once and copied.
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}
} // namespace

brxTSharedLibrary::brxTSharedLibrary(const QString &APath)
{
    // Bind everything at once, so a library lacking a function it needs fails here and
    // not in the middle of a shot.
    FHandle = dlopen(QFile::encodeName(APath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!FHandle)
        FError = LastLoaderError();
}

brxTSharedLibrary::~brxTSharedLibrary()
{
    Unload();
}

brxTSharedLibrary::brxTSharedLibrary(brxTSharedLibrary &&AOther) noexcept
    : FHandle(std::exchange(AOther.FHandle, nullptr)), FError(std::move(AOther.FError))
{}

brxTSharedLibrary &brxTSharedLibrary::operator=(brxTSharedLibrary &&AOther) noexcept
{
    if (this != &AOther) {
        Unload();
        FHandle = std::exchange(AOther.FHandle, nullptr);
        FError = std::move(AOther.FError);
    }
    return *this;
}

void *brxTSharedLibrary::Symbol(const char *AName) const
{
    // With glibc a null handle would search the whole program's symbols instead of finding
    // nothing.
    return FHandle ? dlsym(FHandle, AName) : nullptr;
}

bool brxTSharedLibrary::Unload()
{
    if (!FHandle)
        return false;
    // The handle is cleared even when dlclose fails, so no later call closes it again.
    const bool released = dlclose(std::exchange(FHandle, nullptr)) == 0;
    if (!released)
        FError = LastLoaderError();
    return released;
}
