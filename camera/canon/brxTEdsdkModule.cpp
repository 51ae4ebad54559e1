#include "camera/canon/brxTEdsdkModule.h"

#include "camera/dsusb/brxTSharedLibrary.h"

#include <QDir>

namespace {

class brxTEdsdkLibraryModule final : public brxTEdsdkModule
{
public:
    explicit brxTEdsdkLibraryModule(brxTSharedLibrary ALibrary) : FLibrary(std::move(ALibrary)) {}

    void *Symbol(const char *AName) const override { return FLibrary.Symbol(AName); }
    bool Unload() override { return FLibrary.Unload(); }

private:
    brxTSharedLibrary FLibrary;
};

} // namespace

std::unique_ptr<brxTEdsdkModule> brxTEdsdkModule::OpenLibrary(const QString &AModulesDir)
{
    brxTSharedLibrary library(QDir(AModulesDir).filePath(QString::fromLatin1(LibraryFileName)));
    if (!library.IsLoaded()) {
        qWarning("Canon camera library not loaded: %s", qUtf8Printable(library.ErrorString()));
        return nullptr;
    }
    return std::make_unique<brxTEdsdkLibraryModule>(std::move(library));
}
