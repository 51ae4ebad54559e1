#pragma once

#include "camera/dsusb/brxTSharedLibrary.h"
#include "camera/nikon/RefObj.h"
#include "camera/nikon/brxTMaidClient.h"
#include "tests/support/StagedModules.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace simtest {

// A program folder of its own whose Modules/ holds the rig and a copy of a built module
// (ABuilt, as the build laid it out; ARelative when empty) at ARelative ("Nikon
// D850/Type0022.md3"), an optional sim.ini, and the module loaded from there.
class MaidStage
{
public:
    explicit MaidStage(const QString &ARelative, const QByteArray &AIni = QByteArray(),
                       const QString &ABuilt = QString());

    bool Loaded() const { return FEntryPoint != nullptr; }
    QString Error() const { return FError; }
    TMAIDEntryPoint EntryPoint() const { return FEntryPoint; }
    // Any other export by name (the test-only SimMaid_ functions); null when absent.
    void *Symbol(const char *AName) const { return FLibrary.Symbol(AName); }

private:
    vtest::StagedModules FStage;
    brxTSharedLibrary FLibrary;
    TMAIDEntryPoint FEntryPoint = nullptr;
    QString FError;
};

// A client of the module as the driver is one: the module and its source opened, event
// procedures that record what they receive, and downloads that record their chunks.
class MaidSession
{
public:
    struct Download
    {
        std::int32_t FResult = 0;
        std::vector<std::uint32_t> FChunks; // the length of each chunk
        QByteArray FFile;
        std::uint32_t FFileDataType = 0;
    };

    explicit MaidSession(TMAIDEntryPoint AEntryPoint);
    ~MaidSession();

    // Opens the module and installs its procedure; the first failing result.
    std::int32_t OpenModule();
    std::int32_t OpenSource();
    std::int32_t Poll();
    std::vector<std::uint32_t> Children();
    // Brings item AID in; marks it whole at its last chunk when AMarkWhole.
    Download Fetch(std::uint32_t AID, bool AMarkWhole = true);

    brxTMaidClient FClient;
    RefObj FModule;
    RefObj FSource;
    RefObj FItem;
    RefObj FData;
    std::vector<std::pair<std::uint32_t, std::intptr_t>> FModuleEvents;
    std::vector<std::pair<std::uint32_t, std::intptr_t>> FSourceEvents;

private:
    static void OnModuleEvent(void *AReference, std::uint32_t AEvent, std::intptr_t AData);
    static void OnSourceEvent(void *AReference, std::uint32_t AEvent, std::intptr_t AData);
    static void OnIgnoredEvent(void *AReference, std::uint32_t AEvent, std::intptr_t AData);
    static std::int32_t OnData(void *AReference, void *AInfo, void *AData);

    bool FModuleOpen = false;
    bool FSourceOpen = false;
    Download *FDownload = nullptr;
    bool FMarkWhole = true;
};

} // namespace simtest
