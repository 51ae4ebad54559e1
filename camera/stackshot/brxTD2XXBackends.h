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

    // The configuration file in a program's modules folder, beside the camera libraries:
    //   [StackShot]
    //   Bridge=ftdi     a real rail on its USB bridge
    static constexpr const char *ConfigFile = "StackShot.ini";

    // The backend of that name, or null for a name that is none of them. The simulator
    // runs on AClock, which must outlive it.
    static std::unique_ptr<brxTD2XX> Create(const QString &AName, brxTRailClock &AClock);
    // The backend the modules folder AModules (with a trailing "/") configures: the one its
    // file names, the simulated rail without the file or its key. A name that is no
    // backend is passed on as it stands, so that opening the rail fails and says so.
    static QString Configured(const QString &AModules);
};
