#pragma once

// Inspection entry points of the simulated camera library, for tests. The Canon driver
// never binds them; a test looks them up by name in the loaded library.

#ifdef __cplusplus
extern "C" {
#endif

#define SIMEDS_EXPORT __attribute__((visibility("default")))

// The camera library functions called since the library was loaded or the journal was
// last cleared, in order, one per line ("\n"). EdsSetPropertyData carries its property
// id and EdsSendStatusCommand its command, in hexadecimal: "EdsSetPropertyData(0xb)".
// The text is NUL-terminated and cut to size; returns the length of the whole text.
SIMEDS_EXPORT int SimEds_Journal(char *buffer, int size);
typedef int SimEds_JournalProc(char *buffer, int size);

// Empties the journal; the camera and the session are left as they are.
SIMEDS_EXPORT void SimEds_ClearJournal(void);
typedef void SimEds_ClearJournalProc(void);

// The CPU time in nanoseconds the simulated camera has spent making live-view frames since
// the library was loaded: work a real camera does in its own hardware.
SIMEDS_EXPORT long long SimEds_LiveViewFrameCpuNs(void);
typedef long long SimEds_LiveViewFrameCpuNsProc(void);

#ifdef __cplusplus
}
#endif
