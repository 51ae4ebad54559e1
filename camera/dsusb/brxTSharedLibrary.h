#pragma once

#include <QString>

// A shared library loaded at run time, unloaded with the object. Lookups go by exported
// name; an object that failed to load (or was moved from) finds nothing.
class brxTSharedLibrary
{
public:
    brxTSharedLibrary() = default;
    explicit brxTSharedLibrary(const QString &APath);
    ~brxTSharedLibrary();

    brxTSharedLibrary(brxTSharedLibrary &&AOther) noexcept;
    brxTSharedLibrary &operator=(brxTSharedLibrary &&AOther) noexcept;
    brxTSharedLibrary(const brxTSharedLibrary &) = delete;
    brxTSharedLibrary &operator=(const brxTSharedLibrary &) = delete;

    bool IsLoaded() const { return FHandle != nullptr; }
    // Why the last load or unload failed, as the system loader put it.
    QString ErrorString() const { return FError; }

    // The address of an exported function, or null when absent or nothing is loaded.
    template <typename TFunction> TFunction Function(const char *AName) const
    {
        return reinterpret_cast<TFunction>(Symbol(AName));
    }
    void *Symbol(const char *AName) const;

    // Releases the library; true when the system released it. Nothing loaded: false.
    bool Unload();

private:
    void *FHandle = nullptr;
    QString FError;
};
