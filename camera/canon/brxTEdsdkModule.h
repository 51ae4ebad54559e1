#pragma once

#include <QString>

#include <functional>
#include <memory>

// Where the camera library's functions come from: normally the library file loaded from
// the program's modules folder. The driver only looks functions up by name and releases
// the module when it is done with the library.
class brxTEdsdkModule
{
public:
    // Opens the module of a modules folder; null when it cannot be loaded.
    using Opener = std::function<std::unique_ptr<brxTEdsdkModule>(const QString &AModulesDir)>;

    static constexpr const char *LibraryFileName = "EDSDK.so";

    virtual ~brxTEdsdkModule() = default;

    // The address of an exported function, or null when the module has none of that name.
    virtual void *Symbol(const char *AName) const = 0;
    // Releases the module; true when the system released it.
    virtual bool Unload() = 0;

    // The library file LibraryFileName in AModulesDir, loaded with the system loader.
    static std::unique_ptr<brxTEdsdkModule> OpenLibrary(const QString &AModulesDir);
};
