#pragma once

#include "camera/controller/brxTCamCommandCatalogue.h"

#include <QLatin1String>
#include <QString>

#include <span>
#include <variant>

// The focus rail's log line goes out with its text alone.
using brxTCamTextSignal = void (brxTCamController::*)(brxTCamController *, const QString &);

// The debug live-view block is saved to a file instead of raising an event.
struct brxTCamSaveLiveViewData
{
};

using brxTCamEventAction =
    std::variant<brxTCamSimpleSignal, brxTCamEventSignal, brxTCamTextSignal, brxTCamSaveLiveViewData>;

struct brxTCamEventSpec
{
    QLatin1String Word;
    brxTCamEventAction Action;
};

// The camera event words that raise a controller event; any other word only reaches the
// log. A word ending in ":" stands for every word it begins, followed by a reason.
namespace brxTCamEventCatalogue {

std::span<const brxTCamEventSpec> All();
const brxTCamEventSpec *Find(const QString &AWord);

} // namespace brxTCamEventCatalogue
