#pragma once

// Inspection and hands-on entry points of the simulated camera module, for tests. The
// Nikon driver never looks them up; a test finds them by name in the loaded module.

#ifdef __cplusplus
extern "C" {
#endif

#define SIMMAID_EXPORT __attribute__((visibility("default")))

// The entry point's calls since the module was loaded or the journal was last cleared,
// in order, one per line ("\n"): the command with the addressed object's id and, for the
// capability commands, the capability, in hexadecimal: "Open(0x8000)", "CapSet(0x1,0x3)".
// The text is NUL-terminated and cut to size; returns the length of the whole text.
SIMMAID_EXPORT int SimMaid_Journal(char *buffer, int size);
typedef int SimMaid_JournalProc(char *buffer, int size);

// Empties the journal; the camera and the session are left as they are.
SIMMAID_EXPORT void SimMaid_ClearJournal(void);
typedef void SimMaid_ClearJournalProc(void);

// The body and the file the module plays, as it sits in the modules folder:
// "Nikon D850|Type0022.md3", "Nikon D60|Old/D40_Mod.md3". Cut like the journal.
SIMMAID_EXPORT int SimMaid_Identity(char *buffer, int size);
typedef int SimMaid_IdentityProc(char *buffer, int size);

// The person at the camera turns a dial: the setting of that capability takes the choice
// (an enumeration's index, a range's step) or value; its value change reaches the client
// at its next poll. Returns the module's result.
SIMMAID_EXPORT int SimMaid_TurnDial(unsigned capability, unsigned value);
typedef int SimMaid_TurnDialProc(unsigned capability, unsigned value);

// The person at the camera presses its shutter button once; the files reach the client at
// its next poll. Returns 1 when a camera with an open session took the shot, else 0.
SIMMAID_EXPORT int SimMaid_PressShutter(void);
typedef int SimMaid_PressShutterProc(void);

// What the camera holds for a setting, past any session: an enumeration's choice, a
// range's step, a number's value, a point's x. Returns the module's result.
SIMMAID_EXPORT int SimMaid_ReadValue(unsigned capability, double *value);
typedef int SimMaid_ReadValueProc(unsigned capability, double *value);

// The last movie the camera recorded, whether or not a client has fetched it. Cut like the
// journal (without a terminating NUL); returns its size.
SIMMAID_EXPORT int SimMaid_LastMovie(char *buffer, int size);
typedef int SimMaid_LastMovieProc(char *buffer, int size);

#ifdef __cplusplus
}
#endif
