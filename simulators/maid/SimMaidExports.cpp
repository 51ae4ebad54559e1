// The module's one entry point and the test-only functions.

#include "camera/nikon/maid/brxMaidApi.h"
#include "simulators/maid/SimMaid.h"
#include "simulators/maid/SimMaidModule.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Returns the full length of the text, not the number of characters copied, so a caller can pass a
// null buffer to learn the size and then add one for the terminator. Ten characters into a buffer
// of 4 leave three and the terminator, and return 10.
int CopyOut(const std::string &AText, char *ABuffer, int ASize)
{
    if (ABuffer && ASize > 0) {
        const std::size_t n = std::min<std::size_t>(AText.size(), std::size_t(ASize) - 1);
        std::memcpy(ABuffer, AText.data(), n);
        ABuffer[n] = '\0';
    }
    return int(AText.size());
}

} // namespace

extern "C" {

MAIDAPI int32_t MAIDEntryPoint(NkMAIDObject *pObject, uint32_t ulCommand, uint32_t ulParam,
                               uint32_t ulDataType, intptr_t data, void *, intptr_t)
{
    // The last two arguments are not passed on: the outcome goes back only as the return value.
    return SimMaidModule::Instance().Call(pObject, ulCommand, ulParam, ulDataType, data);
}

int SimMaid_Journal(char *buffer, int size)
{
    return CopyOut(SimMaidModule::Instance().Journal().Text(), buffer, size);
}

void SimMaid_ClearJournal(void)
{
    SimMaidModule::Instance().Journal().Clear();
}

int SimMaid_Identity(char *buffer, int size)
{
    return CopyOut(SimMaidModule::Instance().Identity(), buffer, size);
}

int SimMaid_TurnDial(unsigned capability, unsigned value)
{
    return SimMaidModule::Instance().TurnDial(capability, value);
}

int SimMaid_PressShutter(void)
{
    return SimMaidModule::Instance().PressShutter() ? 1 : 0;
}

int SimMaid_ReadValue(unsigned capability, double *value)
{
    return SimMaidModule::Instance().ReadValue(capability, value);
}

// Raw bytes without a terminator, cut to the buffer; the result is the full size. Each call takes
// its own copy of the movie.
int SimMaid_LastMovie(char *buffer, int size)
{
    const std::vector<std::uint8_t> movie = SimMaidModule::Instance().LastMovie();
    if (buffer && size > 0)
        std::memcpy(buffer, movie.data(), std::min<std::size_t>(movie.size(), std::size_t(size)));
    return int(movie.size());
}

} // extern "C"
