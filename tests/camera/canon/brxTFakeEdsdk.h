#pragma once

#include "camera/canon/brxTEdsdkModule.h"
#include "camera/canon/edsdk/brxEdsdkApi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <vector>

// A camera library inside the test process, for what the staged stand-in cannot show: the
// exact calls and their order, every block size, a library lacking a function or failing
// a step. The C functions it hands out act on the one instance alive at the time.
class brxTFakeEdsdk
{
public:
    brxTFakeEdsdk();
    ~brxTFakeEdsdk();
    brxTFakeEdsdk(const brxTFakeEdsdk &) = delete;
    brxTFakeEdsdk &operator=(const brxTFakeEdsdk &) = delete;

    static brxTFakeEdsdk &Current();

    // Opens a module over the fake functions (or nothing while FLoadFails is set).
    brxTEdsdkModule::Opener Opener();

    // A file the camera holds; its reference for an object event.
    EdsBaseRef AddItem(const char *AName, QByteArray ABytes, EdsUInt32 AGroup = 0);
    void PushObject(EdsObjectEvent AEvent, EdsBaseRef AItem);
    void PushProperty(EdsPropertyEvent AEvent, EdsPropertyID AId, EdsUInt32 AParam = 0);
    void PushState(EdsStateEvent AEvent);
    void SetProperty(EdsPropertyID AId, EdsDataType AType, QByteArray AData, EdsInt32 AParam = 0);
    void SetValue(EdsPropertyID AId, EdsUInt32 AValue, EdsInt32 AParam = 0);

    // The calls since the last look, "Name(arguments)" each.
    QStringList TakeJournal();
    // Journal entries of one function only.
    QStringList Calls(const QString &AName) const;

    // Settings of the fake camera.
    std::map<QString, EdsError> FResults; // forced result of a function, by name
    // Results of the next calls of a function, by name, before FResults applies.
    std::map<QString, std::deque<EdsError>> FQueued;
    // The codes the camera offers, by property; a property without a row is refused.
    std::map<EdsPropertyID, std::vector<EdsInt32>> FDescs;
    // The live-view frame and the size its image reports.
    QByteArray FEvfFrame;
    EdsUInt32 FEvfWidth = 0;
    EdsUInt32 FEvfHeight = 0;
    std::set<QString> FMissing; // functions the module does not export
    bool FLoadFails = false;
    EdsUInt32 FCameraCount = 1;
    int FFailDownloadCall = 0; // the n-th EdsDownload (from 1) of an item fails
    bool FUnloadFails = false;

    // What the driver did.
    QStringList FJournal;
    int FOpenModules = 0;
    std::vector<EdsUInt64> FDownloadSizes;
    int FLiveRefs = 0; // references handed out and not yet released

    // Used by the C functions.
    struct Item
    {
        EdsDirectoryItemInfo FInfo{};
        QByteArray FBytes;
        qint64 FRead = 0;
        int FCalls = 0;
        bool FBroken = false;
    };
    struct Event
    {
        int FKind; // 0 property, 1 object, 2 state
        EdsUInt32 FEvent;
        EdsUInt32 FId;
        EdsUInt32 FParam;
        EdsBaseRef FRef;
    };
    EdsError Result(const char *AName, EdsError AOtherwise = EDS_ERR_OK);
    void Log(const QString &AEntry) { FJournal.append(AEntry); }
    EdsBaseRef NewRef();

    std::map<std::uintptr_t, Item> FItems;
    std::map<std::uintptr_t, QByteArray> FStreams;
    std::map<std::pair<EdsPropertyID, EdsInt32>, std::pair<EdsDataType, QByteArray>> FProperties;
    std::map<std::uintptr_t, std::uintptr_t> FEvfStreams; // live-view image -> its stream
    std::vector<Event> FEvents;
    EdsPropertyEventHandler FPropertyHandler = nullptr;
    EdsObjectEventHandler FObjectHandler = nullptr;
    EdsStateEventHandler FStateHandler = nullptr;
    void *FPropertyContext = nullptr;
    void *FObjectContext = nullptr;
    void *FStateContext = nullptr;
    std::uintptr_t FNextRef = 100;
    int FJournalSeen = 0;
};
