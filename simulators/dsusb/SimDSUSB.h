#pragma once

// Inspection entry points of the simulated release cable, for tests and diagnostics. The
// cable functions themselves ("DSUSB_Open", "DSUSB2_ShutterOpen", ...) take no argument
// and return true when done; the driver binds them by name.

#ifdef __cplusplus
extern "C" {
#endif

#define SIMDSUSB_EXPORT __attribute__((visibility("default")))

// What SimDSUSB_State reports.
enum SimDSUSBState
{
    SIMDSUSB_OPEN = 0,     // the device is open
    SIMDSUSB_SHUTTER = 1,  // the shutter line is pressed (closed)
    SIMDSUSB_FOCUS = 2,    // the focus line is asserted
    SIMDSUSB_LED_ON = 3,   // the LED is lit
    SIMDSUSB_LED_GREEN = 4 // the LED colour is green (else red)
};

// 1 when the named state holds, else 0; -1 for an unknown state.
SIMDSUSB_EXPORT int SimDSUSB_State(int which);

// The names of the cable functions called since the last reset, in order, one per line
// ("\n"), NUL-terminated and cut to size; returns the length of the whole text.
SIMDSUSB_EXPORT int SimDSUSB_Journal(char *buffer, int size);

// Makes the named cable function fail (return false, change nothing) until the next reset.
SIMDSUSB_EXPORT void SimDSUSB_FailCall(const char *name);

// Back to a closed, unplugged-and-replugged cable: lines released, LED off, journal and
// injected failures cleared. The rig is not told.
SIMDSUSB_EXPORT void SimDSUSB_Reset(void);

#ifdef __cplusplus
}
#endif
