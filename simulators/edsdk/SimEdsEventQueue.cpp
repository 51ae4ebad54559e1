/*
 * Stores camera events in order and hands them over in two steps. Take binds each pending event to
 * the handler registered at that moment and empties the queue; Dispatch then calls the handlers
 * from the returned list alone. Object events carry a reference that must end up either with a
 * handler or released, and Take and Clear both keep to that.
 */
#include "simulators/edsdk/SimEdsEventQueue.h"

void SimEdsEventQueue::SetPropertyHandler(EdsPropertyEvent AFilter, EdsPropertyEventHandler AHandler,
                                          void *AContext)
{
    FProperty = {AFilter, AHandler, AContext};
}

void SimEdsEventQueue::SetObjectHandler(EdsObjectEvent AFilter, EdsObjectEventHandler AHandler,
                                        void *AContext)
{
    FObject = {AFilter, AHandler, AContext};
}

void SimEdsEventQueue::SetStateHandler(EdsStateEvent AFilter, EdsStateEventHandler AHandler, void *AContext)
{
    FState = {AFilter, AHandler, AContext};
}

// Pending events stay queued. Unless a handler is set again first, the next Take drops them and
// releases their references.
void SimEdsEventQueue::ClearHandlers()
{
    FProperty = {};
    FObject = {};
    FState = {};
}

// The handler fields stay null until Take fills them in, so an event may be pushed before its
// handler is registered.
void SimEdsEventQueue::PushProperty(EdsPropertyEvent AEvent, EdsPropertyID AProperty, EdsUInt32 AParam)
{
    FPending.push_back(
        {Delivery::Property, AEvent, AProperty, AParam, nullptr, nullptr, nullptr, nullptr, nullptr});
}

void SimEdsEventQueue::PushObject(EdsObjectEvent AEvent, EdsBaseRef ARef)
{
    FPending.push_back({Delivery::Object, AEvent, 0, 0, ARef, nullptr, nullptr, nullptr, nullptr});
}

void SimEdsEventQueue::PushState(EdsStateEvent AEvent, EdsUInt32 AData)
{
    // The state data travels in FParam, the field that property events use for their parameter.
    FPending.push_back({Delivery::State, AEvent, 0, AData, nullptr, nullptr, nullptr, nullptr, nullptr});
}

std::vector<SimEdsEventQueue::Delivery> SimEdsEventQueue::Take(SimEdsObjectTable &AObjects)
{
    std::vector<Delivery> out;
    // Works on a copy of each event, since the handler is written into it. Handlers changed after
    // Take do not affect events already taken.
    for (Delivery d : FPending) {
        bool received = false;
        switch (d.FKind) {
        case Delivery::Property:
            received = FProperty.Accepts(kEdsPropertyEvent_All, d.FEvent);
            d.FPropertyHandler = FProperty.FFunction;
            d.FContext = FProperty.FContext;
            break;
        case Delivery::Object:
            received = FObject.Accepts(kEdsObjectEvent_All, d.FEvent);
            d.FObjectHandler = FObject.FFunction;
            d.FContext = FObject.FContext;
            break;
        case Delivery::State:
            received = FState.Accepts(kEdsStateEvent_All, d.FEvent);
            d.FStateHandler = FState.FFunction;
            d.FContext = FState.FContext;
            break;
        }
        // Accepts is false when no function is set, so each delivery returned has a handler that
        // Dispatch can call without a null check. Only object events carry a reference to release.
        if (received)
            out.push_back(d);
        else if (d.FRef)
            AObjects.Release(d.FRef);
    }
    FPending.clear();
    return out;
}

// Reads nothing from the queue itself, so a handler may push new events or change handlers while
// this runs. Those events wait for the next Take.
void SimEdsEventQueue::Dispatch(const std::vector<Delivery> &ADeliveries)
{
    for (const Delivery &d : ADeliveries) {
        switch (d.FKind) {
        case Delivery::Property:
            d.FPropertyHandler(d.FEvent, d.FProperty, d.FParam, d.FContext);
            break;
        case Delivery::Object:
            d.FObjectHandler(d.FEvent, d.FRef, d.FContext);
            break;
        case Delivery::State:
            d.FStateHandler(d.FEvent, d.FParam, d.FContext);
            break;
        }
    }
}

// Drops the pending events without calling a handler. Emptying the list after the releases keeps a
// second call from releasing the same references again.
void SimEdsEventQueue::Clear(SimEdsObjectTable &AObjects)
{
    for (const Delivery &d : FPending)
        if (d.FRef)
            AObjects.Release(d.FRef);
    FPending.clear();
}
