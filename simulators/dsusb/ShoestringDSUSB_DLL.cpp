/*
 * Exports the C interface of the simulated cable: two families of cable functions generated by
 * macros, and the inspection functions that read or reset the outcome. All of them work on the
 * single SimDSUSBCable instance, so a device opened through one family is open for the other too.
 */
#include "simulators/dsusb/SimDSUSB.h"
#include "simulators/dsusb/SimDSUSBCable.h"

#include <algorithm>
#include <cstring>

// Both function families reach the one simulated cable; the family only names the call
// in the journal, as the driver of each cable model binds its own family.
#define SIMDSUSB_FUNCTION(PREFIX, OP)                                                                        \
    extern "C" SIMDSUSB_EXPORT bool PREFIX##OP()                                                             \
    {                                                                                                        \
        return SimDSUSBCable::Instance().Run(#PREFIX #OP, SimDSUSBCable::TOp::OP);                           \
    }

// Each OP forms both the exported name and the enumerator, so an operation added here needs a TOp
// member of the same name. DSUSB_ with Open gives the function DSUSB_Open, which runs TOp::Open.
#define SIMDSUSB_FAMILY(PREFIX)                                                                              \
    SIMDSUSB_FUNCTION(PREFIX, Open)                                                                          \
    SIMDSUSB_FUNCTION(PREFIX, Close)                                                                         \
    SIMDSUSB_FUNCTION(PREFIX, Reset)                                                                         \
    SIMDSUSB_FUNCTION(PREFIX, ShutterOpen)                                                                   \
    SIMDSUSB_FUNCTION(PREFIX, ShutterClose)                                                                  \
    SIMDSUSB_FUNCTION(PREFIX, FocusAssert)                                                                   \
    SIMDSUSB_FUNCTION(PREFIX, FocusDeassert)                                                                 \
    SIMDSUSB_FUNCTION(PREFIX, LEDOn)                                                                         \
    SIMDSUSB_FUNCTION(PREFIX, LEDOff)                                                                        \
    SIMDSUSB_FUNCTION(PREFIX, LEDRed)                                                                        \
    SIMDSUSB_FUNCTION(PREFIX, LEDGreen)

SIMDSUSB_FAMILY(DSUSB_)
SIMDSUSB_FAMILY(DSUSB2_)

extern "C" int SimDSUSB_State(int which)
{
    return SimDSUSBCable::Instance().State(which);
}

extern "C" int SimDSUSB_Journal(char *buffer, int size)
{
    // This is a copy made under the cable's lock, so calls arriving meanwhile cannot disturb it.
    const std::string text = SimDSUSBCable::Instance().Journal();
    // A null buffer or a size of 0 just asks for the length; the whole text then needs that length
    // plus 1. With 25 characters and a size of 10, 9 are copied, the NUL goes to index 9 and 25 is
    // returned.
    if (buffer && size > 0) {
        const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size());
}

extern "C" void SimDSUSB_FailCall(const char *name)
{
    // A std::string must not be built from null. The name has to carry its prefix: failing
    // "DSUSB_Open" leaves "DSUSB2_Open" working.
    if (name)
        SimDSUSBCable::Instance().FailCall(name);
}

extern "C" void SimDSUSB_Reset(void)
{
    SimDSUSBCable::Instance().Clear();
}
