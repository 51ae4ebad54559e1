/*
 * Keeps a bounded list of call entries, joined by line breaks on request; one lock guards it, so
 * calls may come from several threads.
 */
#include "simulators/edsdk/SimEdsJournal.h"

#include <cstdio>

void SimEdsJournal::Record(const char *AName)
{
    Add(AName);
}

void SimEdsJournal::Record(const char *AName, std::uint32_t AArgument)
{
    char argument[16];
    // The longest entry, (0xffffffff), takes 13 bytes with its terminator.
    std::snprintf(argument, sizeof argument, "(0x%x)", static_cast<unsigned>(AArgument));
    Add(std::string(AName) + argument);
}

void SimEdsJournal::Add(std::string AEntry)
{
    std::lock_guard<std::mutex> guard(FLock);
    // Once full, the journal keeps the oldest entries and drops new ones.
    if (FEntries.size() < Limit)
        FEntries.push_back(std::move(AEntry));
}

std::string SimEdsJournal::Text() const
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

void SimEdsJournal::Clear()
{
    std::lock_guard<std::mutex> guard(FLock);
    FEntries.clear();
}
