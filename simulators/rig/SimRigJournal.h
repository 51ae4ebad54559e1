#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

// The calls a simulated vendor library has answered, in the order they came, for tests
// that check the order a caller talks to the camera in. Calls come from the caller's
// threads and from inside callbacks alike, so the journal has a lock of its own.
class SimRigJournal
{
public:
    // Past this many entries further calls go unrecorded: a program left running against
    // the library polls it for hours, and a test clears the journal before it looks.
    static constexpr std::size_t Limit = 1 << 16;

    // AName is the exported function's name.
    void Record(const char *AName);
    // With the arguments that tell the calls of that function apart, in hexadecimal:
    // "EdsSetPropertyData(0xb)", "CapSet(0x1,0x3)".
    void Record(const char *AName, std::uint32_t AArgument) { Record(AName, {AArgument}); }
    void Record(const char *AName, std::initializer_list<std::uint32_t> AArguments);
    // One entry per line ("\n"), oldest first.
    std::string Text() const;
    void Clear();

private:
    void Add(std::string AEntry);

    mutable std::mutex FLock;
    std::vector<std::string> FEntries;
};
