/*
 * Loads the library file from the modules folder and moves it into a module object; a failed load
 * logs the loader's message and gives null.
 */
#include "camera/canon/brxTEdsdkModule.h"

#include "camera/dsusb/brxTSharedLibraryModule.h"

#include <QDir>

std::unique_ptr<brxTEdsdkModule> brxTEdsdkModule::OpenLibrary(const QString &AModulesDir)
{
    brxTSharedLibrary library(QDir(AModulesDir).filePath(QString::fromLatin1(LibraryFileName)));
    if (!library.IsLoaded()) {
        qWarning("Canon camera library not loaded: %s", qUtf8Printable(library.ErrorString()));
        return nullptr;
    }
    return std::make_unique<brxTSharedLibraryModule<brxTEdsdkModule>>(std::move(library));
}
