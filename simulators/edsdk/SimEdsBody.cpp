/*
 * Holds a fixed table of camera bodies and looks one up by its display name.
 */
#include "simulators/edsdk/SimEdsBody.h"

namespace {

constexpr SimEdsBody Bodies[] = {
    {"5D Mark IV", "Canon EOS 5D Mark IV", "1.2.1", 6720, 4480, 7},
    {"5D Mark III", "Canon EOS 5D Mark III", "1.3.5", 5760, 3840, 6},
    {"6D", "Canon EOS 6D", "1.1.9", 5472, 3648, 4},
    {"7D Mark II", "Canon EOS 7D Mark II", "1.1.2", 5472, 3648, 10},
    {"600D/Rebel T3i", "Canon EOS 600D", "1.0.2", 5184, 3456, 4, true},
};

} // namespace

const SimEdsBody &SimEdsBody::Find(const std::string &ADisplayName)
{
    for (const SimEdsBody &body : Bodies)
        if (ADisplayName == body.FDisplayName)
            return body;
    // A name that matches no entry exactly gets the first body, so callers need no failure check.
    return Bodies[0];
}
