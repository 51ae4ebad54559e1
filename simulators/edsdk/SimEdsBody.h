#pragma once

#include <string>

// A camera body the simulator can play: what it calls itself and its picture sizes.
struct SimEdsBody
{
    const char *FDisplayName;
    const char *FProductName;
    const char *FFirmware;
    int FSensorWidth;
    int FSensorHeight;
    // Shots a second in continuous drive.
    int FBurstRate;
    // The body's mode dial has no bulb position: bulb is the slowest shutter speed of the
    // manual mode, past 30 s.
    bool FBulbInTvList = false;

    // The body of that display name; the 5D Mark IV for a name the simulator does not know.
    static const SimEdsBody &Find(const std::string &ADisplayName);
};
