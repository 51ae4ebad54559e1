#pragma once

#include <string_view>

// A Nikon body the simulated module can play: what it writes into its files and what its
// settings offer.
struct SimMaidBody
{
    const char *FDisplayName;
    const char *FModel; // the EXIF model name
    int FSensorWidth;
    int FSensorHeight;
    bool FTiff;  // saves TIFF images
    int FIsoLow; // the ISO range its list offers
    int FIsoHigh;
    int FFastestShutter; // 1/n s

    // The body of that display name; null for a name the module does not know.
    static const SimMaidBody *Find(std::string_view ADisplayName);
};
