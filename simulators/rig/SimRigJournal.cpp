/*
 * Each call becomes one finished line of text before the lock is taken. Both forms of Record then
 * hand it to Add, which alone appends, so the lock and the limit apply to them equally.
 */
#include "simulators/rig/SimRigJournal.h"

#include <cstdio>

void SimRigJournal::Record(const char *AName)
{
    Add(AName);
}

void SimRigJournal::Record(const char *AName, std::initializer_list<std::uint32_t> AArguments)
{
    std::string entry = std::string(AName) + '(';
    for (const std::uint32_t argument : AArguments) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(argument));
        // A bracket at the end means no argument is written yet, so {1, 3} gives "(0x1,0x3)".
        if (entry.back() != '(')
            entry += ',';
        entry += text;
    }
    Add(entry + ')');
}

void SimRigJournal::Add(std::string AEntry)
{
    std::lock_guard<std::mutex> guard(FLock);
    // A full journal keeps its oldest entries.
    if (FEntries.size() < Limit)
        FEntries.push_back(std::move(AEntry));
}

std::string SimRigJournal::Text() const
{
    std::lock_guard<std::mutex> guard(FLock);
    std::string text;
    for (const std::string &entry : FEntries) {
        if (!text.empty())
            text += '\n';
        text += entry;
    }
    return text;
}

void SimRigJournal::Clear()
{
    std::lock_guard<std::mutex> guard(FLock);
    FEntries.clear();
}
