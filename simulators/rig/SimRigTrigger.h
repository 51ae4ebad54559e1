#pragma once

// The rig's shared shutter line. Every simulated device loaded into one process links
// the same rig library, so a release cable can fire the camera that is currently open.

#ifdef __cplusplus
extern "C" {
#endif

#define SIMRIG_EXPORT __attribute__((visibility("default")))

// Called on the line's change: closed = 1 when the shutter line closes (the exposure
// begins; held closed for bulb), closed = 0 when it opens again (the exposure ends).
typedef void (*SimRigShutterFn)(void *context, int closed);

// The active simulated camera registers itself when its session opens and passes a
// null function when it closes. One camera is active at a time.
SIMRIG_EXPORT void SimRig_SetActiveCamera(SimRigShutterFn fn, void *context);

// Drives the shutter line; does nothing when no camera is active. Returns 1 when a
// camera received the change, else 0.
SIMRIG_EXPORT int SimRig_ShutterLine(int closed);

#ifdef __cplusplus
}
#endif
