#pragma once

#include <QString>

#include <functional>
#include <memory>

// A camera module as the Nikon driver holds it: normally the module file loaded with the
// system loader. The driver only looks its entry point up by name and releases the
// module when the session ends.
class brxTMaidModule
{
public:
    // Opens the module file at AFile; null when it cannot be loaded.
    using Opener = std::function<std::unique_ptr<brxTMaidModule>(const QString &AFile)>;

    virtual ~brxTMaidModule() = default;

    // The address of an export, or null when the module has none of that name.
    virtual void *Symbol(const char *AName) const = 0;
    // Releases the module; true when the system released it.
    virtual bool Unload() = 0;

    // The module file AFile, loaded with the system loader.
    static std::unique_ptr<brxTMaidModule> OpenLibrary(const QString &AFile);
};
