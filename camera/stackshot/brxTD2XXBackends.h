#pragma once

#include "camera/stackshot/brxTD2XX.h"
#include "camera/stackshot/brxTRailClock.h"

#include <QString>

#include <memory>

// The bridge backends the rail can run on, chosen by name from the configuration.
class brxTD2XXBackends
{
public:
    static constexpr const char *Ftdi = "ftdi";           // a real rail through libftdi
    static constexpr const char *Simulator = "simulator"; // the simulated rail

    // The backend of that name, or null for a name that is none of them. The simulator
    // runs on AClock, which must outlive it.
    static std::unique_ptr<brxTD2XX> Create(const QString &AName, brxTRailClock &AClock);
};
