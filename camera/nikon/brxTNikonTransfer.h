#pragma once

#include "camera/nikon/RefObj.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class brxTNikon;

// Brings captured files from the camera module into memory: the source's newest item is
// opened with its data object, the module delivers the file chunk by chunk to the data
// procedure, which raises the progress and, after the last chunk, the completion with the
// whole file, and marks the item whole so the module lets it go. The item and data
// objects are open only while one download runs; the movie download opens them too.
// Camera thread only, inside the module's calls.
class brxTNikonTransfer
{
public:
    explicit brxTNikonTransfer(brxTNikon &ADriver) : FDriver(ADriver) {}

    brxTNikonTransfer(const brxTNikonTransfer &) = delete;
    brxTNikonTransfer &operator=(const brxTNikonTransfer &) = delete;

    // Downloads the source's first child; false, with the failure reason in AReason
    // (the module's result followed by the step's mark, such as "-127-1", or a mark
    // alone such as "-1a"), when it could not. A file counts as delivered only when its
    // chunks covered exactly the announced size, in order ("-4c" otherwise).
    bool GetImage(QString &AReason);
    // After a failed GetImage: the reason in words, the file's extension when a chunk
    // told its type, and whether the file had been delivered before a later step failed.
    const QString &FailureText() const { return FFailureText; }
    QString FileExtension() const;
    bool Delivered() const { return FDelivered; }
    // "(module result -116: Hardware error)": a module's answer for the user.
    static QString ModuleResultText(qint32 AResult);

    // Opens the item AItemID of the source, and the data object ADataID of that item, with
    // procedures that ignore their events; true on success.
    bool OpenItem(quint32 AItemID);
    bool OpenDataObject(quint32 ADataID);
    // Closes whatever of the two is open, results ignored.
    void CloseObjects();

    RefObj &Item() { return FRefItem; }
    RefObj &Data() { return FRefData; }

private:
    // Fails with the reason AResult (when the module answered) followed by AMark; AText
    // says in words what went wrong.
    bool Fail(QString &AReason, const QString &AMark, const QString &AText,
              std::optional<qint32> AResult = {});
    void StartFile();
    bool OpenChild(RefObj &AParent, RefObj &AChild, quint32 AID, bool &AOpen);

    static void IgnoreEvent(void *AReference, uint32_t AEvent, intptr_t AData);
    static int32_t DataProc(void *AReference, void *AInfo, void *AData);
    void OnChunk(void *AInfo, const char *AData);

    brxTNikon &FDriver;
    RefObj FRefItem;
    RefObj FRefData;
    bool FItemOpen = false;
    bool FDataOpen = false;
    // The file being received; sized by its first chunk, emptied after its last.
    QByteArray FFileBuffer;
    // What the module announced and what arrived of it, in order; a chunk that leaves a
    // gap, overlaps or reaches past the announced size breaks the file.
    qint64 FAnnounced = -1;
    qint64 FReceived = 0;
    bool FBroken = false;
    quint32 FFileDataType = 0;
    bool FDelivered = false;
    QString FFailureText;
};
