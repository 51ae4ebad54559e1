/*
 * Feeds files to the thumbnail processor and passes its results on to the registered controllers
 * and to signal listeners. Requests go through AddIfActive, which refuses them until SetActive has
 * created and started the processor. Settings and the database connection have to be in place
 * before activation, as they are handed over at that moment. Clearing a folder and validating the
 * catalogue bypass the processor and use the database directly, validation on a separate thread.
 */
#include "catalogue/thumbnails/brxTThumbRepository.h"

#include "catalogue/thumbnails/brxTImageFileLister.h"
#include "catalogue/thumbnails/brxTRepositoryControllerLink.h"
#include "catalogue/thumbnails/brxTRepositoryValidation.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/utils/brxUtils.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTransaction.h"
#include "platform/qt/brxThreadHandOff.h"

brxTThumbRepository::brxTThumbRepository(QObject *AOwner, brxTBounceCache::TClock AClock)
    : QObject(AOwner), FBounceDetectionCache(std::move(AClock))
{
    setObjectName(QStringLiteral("brxThumbRepository"));
}

brxTThumbRepository::~brxTThumbRepository()
{
    // The thread works with this object's members, so it has to end first. With the flag set it
    // stops after the row at hand; without it the join would last for the whole catalogue.
    FCancellingValidateAll = true;
    JoinValidation();
}

void brxTThumbRepository::SetActive(bool AValue)
{
    if (!AValue || FActive || FThumbnailProcessor)
        return;
    auto *processor = new brxTThumbnailProcessor(this);
    FThumbnailProcessor = processor;
    // Connections and settings come before Startup, so the pipeline begins with its final values
    // and no early event is missed.
    connect(processor, &brxTThumbnailProcessor::OnEvent, this, &brxTThumbRepository::ProcessorEvent);
    connect(processor, &brxTThumbnailProcessor::OnDebug, this, &brxTThumbRepository::ProcessorDebug);
    connect(processor, &brxTThumbnailProcessor::OnQueueEmpty, this,
            &brxTThumbRepository::ProcessorQueueEmpty);
    processor->Settings() = FSettings;
    if (FSQLConnection)
        processor->Settings().FDatabase = FSQLConnection->Info();
    processor->Startup();
    FActive = true;
}

bool brxTThumbRepository::AddIfActive(const QString &AFullPath, bool AOverwrite, int AQuality, int APriority)
{
    return FActive && FThumbnailProcessor &&
           FThumbnailProcessor->Add(AFullPath, AOverwrite, AQuality, APriority);
}

void brxTThumbRepository::ProcessSingle(const QString &AFullPath, int AQuality)
{
    // The activity test comes first, so a request made while inactive never reaches the bounce
    // cache and cannot block a later one. Trimming applies to the cache key; the path is queued as
    // given.
    if (!FActive || !FBounceDetectionCache.Admit(AFullPath.trimmed()))
        return;
    // Overwrite is on, so the file is baked even when the catalogue holds it unchanged. Priority 1
    // is also what ProcessorEvent recognises as a fresh capture.
    AddIfActive(AFullPath, true, AQuality, 1);
}

void brxTThumbRepository::ProcessThumbnail(const QString &AFullPath)
{
    ProcessSingle(AFullPath, FQuality);
}

void brxTThumbRepository::ProcessThumbnailHighQuality(const QString &AFullPath)
{
    ProcessSingle(AFullPath, 1);
}

void brxTThumbRepository::ProcessThumbnailRebuildSingle(const QString &AFullPath)
{
    ProcessSingle(AFullPath, FQuality);
}

void brxTThumbRepository::ProcessFolder(const QStringList &AFileList)
{
    if (!FActive)
        return;
    Clear();
    const qsizetype count = std::min<qsizetype>(AFileList.size(), MaxFolderItems);
    // Overwrite is off here, so the bake skips files that the catalogue holds unchanged; Import
    // rebakes them.
    for (qsizetype i = 0; i < count; ++i)
        AddIfActive(AFileList[i], false, FQuality, 0);
}

void brxTThumbRepository::Import(const QString &APath, bool ARecurse)
{
    const QStringList files = brxTImageFileLister::List(APath, ARecurse);
    // Leaving before Clear keeps the queued work when the folder holds no image files, whereas
    // ProcessFolder clears even for an empty list.
    if (files.isEmpty() || !FActive)
        return;
    Clear();
    for (const QString &file : files)
        AddIfActive(file, true, FQuality, 0);
}

void brxTThumbRepository::Clear()
{
    if (FActive && FThumbnailProcessor)
        FThumbnailProcessor->Clear();
}

void brxTThumbRepository::RegisterController(brxTRepositoryControllerLink *AController)
{
    if (AController)
        FControllers.append(AController);
}

void brxTThumbRepository::UnRegisterController(brxTRepositoryControllerLink *AController)
{
    FControllers.removeOne(AController);
}

void brxTThumbRepository::ProcessorEvent(const brxTThumbnailProcessItem &AItem)
{
    // A fresh capture jumps the views of its folder to its row; folder work only asks
    // every view for a (bundled) refresh.
    const QList<brxTRepositoryControllerLink *> controllers = FControllers;
    // The loop runs over a copy, so a registration changed during a refresh does not disturb it.
    for (brxTRepositoryControllerLink *controller : controllers) {
        // For a fresh capture, controllers showing another folder are not called at all. The
        // backslash is added because the item's path is compared as exact text, ending included.
        if (AItem.FPriority != 1)
            controller->RefreshQuery();
        else if (AddTrailingBackslash(controller->ControllerPath()) == AItem.FPath)
            controller->RefreshQueryAndGoto(AItem.FDBID);
    }
    Q_EMIT OnProcessorEvent(FThumbnailProcessor, AItem);
}

void brxTThumbRepository::ProcessorQueueEmpty()
{
    const QList<brxTRepositoryControllerLink *> controllers = FControllers;
    for (brxTRepositoryControllerLink *controller : controllers)
        controller->RefreshQueryImmediate();
    Q_EMIT OnProcessorQueueEmpty(FThumbnailProcessor);
}

void brxTThumbRepository::ProcessorDebug(const QString &AMsg)
{
    Q_EMIT OnProcessorDebug(FThumbnailProcessor, AMsg);
}

bool brxTThumbRepository::ClearImages(const QString &APath)
{
    if (!FSQLConnection)
        return false;
    brxTDBConnection connection = FSQLConnection->Connection();
    // A blank path is sent as a null that still carries the string type; any other path is passed
    // untrimmed.
    const QVariant folder =
        APath.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(APath);
    brxTDBTransaction transaction(connection);
    if (!transaction.IsActive())
        return false;
    // Returning here leaves the transaction without a Commit.
    if (!connection.Execute(QStringLiteral("EXECUTE PROCEDURE PR_CLEAR_IMAGES(?)"), {folder}))
        return false;
    return transaction.Commit();
}

// Destroying or reassigning a std::thread that is still joinable ends the program, so the
// destructor and ValidateAll both come through here first. Without a thread it does nothing.
void brxTThumbRepository::JoinValidation()
{
    if (FValidation.joinable())
        FValidation.join();
}

void brxTThumbRepository::ValidateAll()
{
    if (!FSQLConnection || FValidating.load())
        return;
    JoinValidation(); // the previous walk has finished; collect its thread
    FCancellingValidateAll = false;
    FValidating = true;
    // The walk keeps the factory it started with, even if SetSQLConnection is called meanwhile.
    brxTDBConnectionFactory *factory = FSQLConnection;
    FValidation = std::thread([this, factory] {
        {
            // The inner block ends the connection object's life before the factory closes this
            // thread's connection.
            brxTDBConnection connection = factory->Connection();
            brxTRepositoryValidation::Run(connection, FCancellingValidateAll, [this](int AIndex, int AMax) {
                brx::PostCall(this, [this, AIndex, AMax] { Q_EMIT OnValidateAllProgress(AIndex, AMax); });
            });
        }
        factory->CloseThisThread();
        FCancellingValidateAll = false;
        // Cleared last: once ValidateAll sees false, the thread has only to return, so its join is
        // short.
        FValidating = false;
    });
}
