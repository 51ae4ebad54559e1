#pragma once

#include <string_view>

// A Nikon body the simulated module can play: what it writes into its files and what its
// settings offer.
struct SimMaidBody
{
    // What a body has besides the settings every body has.
    enum Trait : unsigned
    {
        Flash = 1u << 0,           // a built-in flash with its commander settings
        Movie = 1u << 1,           // movie recording with its own exposure settings
        DelaySeconds = 1u << 2,    // the exposure delay in seconds, not on and off
        LiveViewSize = 1u << 3,    // a choice of live-view image sizes
        LiveViewMode = 1u << 4,    // a live-view mode that is set before live view
        Selector = 1u << 5,        // a selector between photo and movie live view
        ZSeries = 1u << 6,         // the mirrorless bodies: their own zoom and idle state
        PreviewOfItsOwn = 1u << 7, // the exposure preview under a capability of its own
        LockedShutter = 1u << 8,   // shutter speeds are set only with the controls locked
    };

    const char *FDisplayName;
    const char *FModel; // the EXIF model name
    int FSensorWidth;
    int FSensorHeight;
    bool FTiff;  // saves TIFF images
    int FIsoLow; // the ISO range its list offers
    int FIsoHigh;
    int FFastestShutter; // 1/n s
    unsigned FTraits;
    int FWBPresets; // preset white balances it stores

    bool Has(Trait ATrait) const { return (FTraits & ATrait) != 0; }

    // The body of that display name; null for a name the module does not know.
    static const SimMaidBody *Find(std::string_view ADisplayName);
};
