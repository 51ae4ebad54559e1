#pragma once

#include "simulators/edsdk/SimEdsObjectTable.h"

#include <vector>

// Camera events wait here until the application polls with EdsGetEvent; they are then
// handed to the registered handlers on the polling thread, outside the library's lock,
// so a handler may call back into the library (a download inside the object handler).
class SimEdsEventQueue
{
public:
    // One event bound to the handler that receives it.
    struct Delivery
    {
        enum Kind
        {
            Property,
            Object,
            State
        } FKind;
        EdsUInt32 FEvent;
        EdsPropertyID FProperty;
        EdsUInt32 FParam;
        EdsBaseRef FRef;
        EdsPropertyEventHandler FPropertyHandler;
        EdsObjectEventHandler FObjectHandler;
        EdsStateEventHandler FStateHandler;
        void *FContext;
    };

    void SetPropertyHandler(EdsPropertyEvent AFilter, EdsPropertyEventHandler AHandler, void *AContext);
    void SetObjectHandler(EdsObjectEvent AFilter, EdsObjectEventHandler AHandler, void *AContext);
    void SetStateHandler(EdsStateEvent AFilter, EdsStateEventHandler AHandler, void *AContext);
    void ClearHandlers();

    void PushProperty(EdsPropertyEvent AEvent, EdsPropertyID AProperty, EdsUInt32 AParam = 0);
    // The queue passes the reference on to the handler; without one it releases it.
    void PushObject(EdsObjectEvent AEvent, EdsBaseRef ARef);
    void PushState(EdsStateEvent AEvent, EdsUInt32 AData = 0);

    // Takes every pending event that has a handler; releases the items nobody receives.
    std::vector<Delivery> Take(SimEdsObjectTable &AObjects);
    // Runs the handlers; call without holding the library's lock.
    static void Dispatch(const std::vector<Delivery> &ADeliveries);

    void Clear(SimEdsObjectTable &AObjects);
    std::size_t Pending() const { return FPending.size(); }

private:
    template <typename Function> struct Handler
    {
        EdsUInt32 FFilter = 0;
        Function FFunction = nullptr;
        void *FContext = nullptr;
        bool Accepts(EdsUInt32 AAll, EdsUInt32 AEvent) const
        {
            return FFunction && (FFilter == AAll || FFilter == AEvent);
        }
    };

    Handler<EdsPropertyEventHandler> FProperty;
    Handler<EdsObjectEventHandler> FObject;
    Handler<EdsStateEventHandler> FState;
    std::vector<Delivery> FPending;
};
