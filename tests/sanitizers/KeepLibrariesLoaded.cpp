// Linked into the test executables of the AddressSanitizer build only (scripts/sanitize.sh
// asan). Libraries loaded at run time (the database engine with its character-set and
// function libraries; also in the ODBC and OpenGL tests) are unloaded before the leak
// check runs at exit. What their static data still pointed to then looks leaked, and
// anything they really leaked has no readable stack ("<unknown module>"), so it can be
// neither told apart nor suppressed by its library. Keeping every library loaded until
// exit settles both.
#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) int dlclose(void *AHandle) noexcept
{
    static_cast<void>(AHandle);
    return 0;
}
