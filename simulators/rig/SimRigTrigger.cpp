/*
 * Holds one callback and its context for the whole process and forwards shutter-line changes to
 * it.
 */
#include "simulators/rig/SimRigTrigger.h"

#include <mutex>

namespace {
std::mutex gLock;
SimRigShutterFn gFn = nullptr;
void *gContext = nullptr;
} // namespace

extern "C" void SimRig_SetActiveCamera(SimRigShutterFn fn, void *context)
{
    std::lock_guard<std::mutex> guard(gLock);
    gFn = fn;
    gContext = fn ? context : nullptr;
}

extern "C" int SimRig_ShutterLine(int closed)
{
    SimRigShutterFn fn;
    void *context;
    {
        // Copied under the lock but called after its release, so the callback can register again
        // without deadlock.
        std::lock_guard<std::mutex> guard(gLock);
        fn = gFn;
        context = gContext;
    }
    if (!fn)
        return 0;
    fn(context, closed ? 1 : 0);
    return 1;
}
