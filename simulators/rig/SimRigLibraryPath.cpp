/*
 * Asks the dynamic loader which loaded file holds an address from this code, and cuts paths after
 * their last slash.
 */
#include "simulators/rig/SimRigLibraryPath.h"

#include <dlfcn.h>

std::string SimRigLibraryPath()
{
    // Static, so its address lies inside the library, not on the stack.
    static const char anchor = 0;
    Dl_info info{};
    if (dladdr(&anchor, &info) == 0 || !info.dli_fname)
        return std::string();
    return info.dli_fname;
}

std::string SimRigFolderOf(const std::string &APath)
{
    const std::size_t slash = APath.rfind('/');
    return slash == std::string::npos ? std::string() : APath.substr(0, slash + 1);
}
