/*
 * Loads a camera module file with the system loader and returns it behind the brxTMaidModule
 * interface, or logs the loader's error and returns null.
 */
#include "camera/nikon/brxTMaidModule.h"

#include "camera/dsusb/brxTSharedLibraryModule.h"

std::unique_ptr<brxTMaidModule> brxTMaidModule::OpenLibrary(const QString &AFile)
{
    brxTSharedLibrary library(AFile);
    if (!library.IsLoaded()) {
        qWarning("Nikon camera module not loaded: %s", qUtf8Printable(library.ErrorString()));
        return nullptr;
    }
    return std::make_unique<brxTSharedLibraryModule<brxTMaidModule>>(std::move(library));
}
