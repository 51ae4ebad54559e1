#pragma once

#include "camera/nikon/brxTMaidModule.h"
#include "camera/nikon/maid/brxMaidApi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

// A camera module inside the test process, for what the staged stand-in cannot show: the
// exact calls and their order, any capability table, any chunking of a file, a failing
// step anywhere. The entry point it hands out acts on the one instance alive at the time.
// Objects are told apart by kind: one module, one source, one item and one data object
// are open at a time.
class brxTFakeMaid
{
public:
    brxTFakeMaid();
    ~brxTFakeMaid();
    brxTFakeMaid(const brxTFakeMaid &) = delete;
    brxTFakeMaid &operator=(const brxTFakeMaid &) = delete;

    static brxTFakeMaid &Current();
    static int32_t EntryPoint(NkMAIDObject *AObject, uint32_t ACommand, uint32_t AParam, uint32_t ADataType,
                              intptr_t AData, void *, intptr_t);

    // Opens a module over the fake entry point. The files asked for are kept in FOpened;
    // nothing opens while FLoadFails is set, and the module lacks its entry point while
    // FNoEntryPoint is.
    brxTMaidModule::Opener Opener();

    // A capability record of every object of that kind (brxMaidObject_...), in table order.
    void AddCap(std::uint32_t AKind, std::uint32_t ACap, std::uint32_t ADataType, std::uint32_t AOperations);
    // A file the source holds, delivered in chunks of the given sizes (one chunk when empty).
    void AddItem(std::uint32_t AID, std::uint32_t AFileDataType, QByteArray ABytes,
                 std::vector<std::uint32_t> AChunks = {});
    // Events the module raises at the next poll.
    void QueueEvent(std::uint32_t AKind, std::uint32_t AEvent, intptr_t AData = 0);
    // Calls an installed event procedure at once, as a module that raises an event late.
    void CallEventProc(std::uint32_t AKind, std::uint32_t AEvent, intptr_t AData = 0);

    // The calls since the last look, "Name(id[,capability])" each, as the stand-in writes them.
    QStringList TakeJournal();

    // Set-up of the fake module.
    std::map<QString, int32_t> FResults; // forced result by journal entry, "CapGet(0x1,0x7)"
    std::map<std::uint32_t, std::vector<NkMAIDCapInfo>> FCaps; // by kind
    std::vector<std::uint32_t> FSourceChildren;                // ids of the items not yet taken whole
    std::map<std::uint32_t, QByteArray> FValues;               // what a read of a capability answers
    std::map<std::uint32_t, QByteArray> FArrays;               // what an array read of one answers
    // Live view: the size the frame capability reports and the frames it delivers, one
    // per array read; a frame larger than the client's buffer answers "Buffer size".
    std::uint32_t FFrameSize = 0;
    std::vector<QByteArray> FFrames;
    // A movie's data object: its contents and the longest chunk it hands over at once; the
    // size it announces when that is not the contents' own.
    QByteArray FMovie;
    std::uint32_t FMovieChunk = 0xFFFFFFFF;
    std::optional<std::uint64_t> FMovieAnnounced;
    bool FLoadFails = false;
    bool FNoEntryPoint = false;
    bool FUnloadFails = false;
    int32_t FAsyncResult = brxMaidResult_Success;

    // What the driver did.
    QStringList FJournal;
    QStringList FOpened;
    int FUnloads = 0;
    std::map<std::uint32_t, NkMAIDObject *> FRecords;     // the record each kind was opened with
    std::map<std::uint32_t, brxMaidCallback> FEventProcs; // by kind
    brxMaidCallback FDataProc{};
    std::map<std::uint32_t, QByteArray> FSets;        // the last value set, by capability
    std::map<std::uint32_t, std::uint32_t> FSetTypes; // its data type
    std::map<std::uint32_t, QByteArray> FStarts;      // the data a start passed, by capability
    std::set<std::uint32_t> FWhole;                   // items the driver marked whole

    // A file as the module delivers it: its chunks in order, those whose index is in
    // FSkipped left out, each announcing FAnnounced bytes (when set) instead of the
    // file's own size; the acquire reports success whatever it delivered.
    struct Item
    {
        std::uint32_t FFileDataType;
        QByteArray FBytes;
        std::vector<std::uint32_t> FChunks;
        std::set<std::size_t> FSkipped = {};
        std::optional<std::uint32_t> FAnnounced = {};
    };
    std::map<std::uint32_t, Item> FItems;
    std::uint32_t FOpenItem = 0;

private:
    struct Event
    {
        std::uint32_t FKind;
        std::uint32_t FEvent;
        intptr_t FData;
    };
    int32_t Call(NkMAIDObject *AObject, uint32_t ACommand, uint32_t AParam, uint32_t ADataType,
                 intptr_t AData);
    int32_t Result(const QString &AEntry, int32_t AOtherwise = brxMaidResult_Success) const;
    int32_t Get(std::uint32_t AKind, std::uint32_t ACap, bool AArray, void *AData);
    int32_t Acquire();
    int32_t LiveViewFrame(bool AArray, void *AData);
    int32_t MovieContents(std::uint32_t ACap, bool AArray, void *AData);
    std::vector<std::uint32_t> ChildrenOf(std::uint32_t AKind) const;
    std::uint32_t IdOf(std::uint32_t AKind) const;

    std::vector<Event> FEvents;
    int FJournalSeen = 0;
};
