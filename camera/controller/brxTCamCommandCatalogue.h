#pragma once

#include "camera/controller/brxTCamCommandArgs.h"
#include "camera/core/TVZNCommandRecord.h"
#include "camera/core/brxTBody.h"
#include "camera/core/brxTCommand.h"
#include "camera/core/brxTManufacturer.h"

#include <QLatin1String>
#include <QString>

#include <span>
#include <variant>

class brxTCamController;
class brxTCamEventData;

// How the arguments of an operation fill the command record. Fields a shape does not
// name stay empty, 0 or false.
enum class brxTCamCommandShape : quint8
{
    Plain,                       // nothing
    Int,                         // FParamValInt := Int
    IntDecimal,                  // FParamValInt := Int; readable := Int in decimal
    IntReadable,                 // FParamValInt := Int; readable
    IntReadableFeature18,        // as IntReadable; FParamValBool := the body has feature 18
    StrDecimalReadable,          // FParamValStr := Int in decimal; readable
    StrDecimalReadableFeature18, // as StrDecimalReadable; FParamValBool := feature 18
    Text,                        // FParamValStr := Text
    TextBool,                    // FParamValStr := Text; FParamValBool := Bool
    Readable,                    // readable
    Bool,                        // FParamValBool := Bool
    DoubleReadable,              // FParamValDouble := Double; readable
    Point,                       // FParamValPoint := Point; readable := "(x, y)"
    RailMove,                    // FParamValDouble := Double; FParamValBool := Bool; readable
    Repeat,                      // FParamValInt := Int shots; FParamValDouble := Double s; readable "NxI"
    LiveViewImage,               // FParamValInt := 1 while a live-view data block is to be saved
    Connect,                     // FParamValStr := the body's display name; FParamValBool := old library
    UdpPacket,                   // readable := " [" Text ", " Int "](" Readable ")"
    NotQueued,                   // a word the thread queues itself or no operation queues
};

// Whether the operation passes its script id on or always queues -1.
enum class brxTCamScriptRule : quint8
{
    Given,
    None,
};

// The controller event that reports a word's progress.
using brxTCamCommandSignal = void (brxTCamController::*)(brxTCamController *, brxTCommand *);
using brxTCamSimpleSignal = void (brxTCamController::*)(brxTCamController *);
using brxTCamEventSignal = void (brxTCamController::*)(brxTCamController *, const QString &,
                                                       brxTCamEventData *);
using brxTCamCompletion =
    std::variant<std::monostate, brxTCamCommandSignal, brxTCamSimpleSignal, brxTCamEventSignal>;

// Statuses at which the completion event is raised, one bit per brxTCommandStatus.
inline constexpr quint8 brxAtStarted = 1u << brxStarted;
inline constexpr quint8 brxAtComplete = 1u << brxComplete;
inline constexpr quint8 brxAtStartedAndComplete = brxAtStarted | brxAtComplete;

struct brxTCamCommandSpec
{
    QLatin1String Word;
    brxTCamCommandShape Shape;
    brxTCamScriptRule Script;
    brxTCamCompletion Event;
    quint8 Statuses; // 0 with no event
};

// What a shape may read of the controller besides the arguments.
struct brxTCamCommandContext
{
    brxTManufacturer Manufacturer = brxNikon;
    brxTBody Body = brxNikon1V3;
    bool SaveLiveViewData = false;
    bool UseOldNikonLib = false;
};

// Every command word the controller queues: how it is queued and how its reports are
// raised. Words are compared exactly.
namespace brxTCamCommandCatalogue {

std::span<const brxTCamCommandSpec> All();

// Null for a word that is not in the catalogue.
const brxTCamCommandSpec *Find(const QString &AWord);

// The record of one command: word, due time, the fields its shape fills, the script id
// by its rule. DateAdded is left to the thread.
TVZNCommandRecord Build(const brxTCamCommandSpec &ASpec, double ADate, const brxTCamCommandArgs &AArgs,
                        const brxTCamCommandContext &AContext);

} // namespace brxTCamCommandCatalogue
