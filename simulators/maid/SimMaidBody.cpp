/*
 * Holds a fixed table of camera bodies and looks one up by its display name. Find walks the table
 * from the top and hands out a pointer to the matching row, so nothing is copied or allocated. The
 * rows are compile-time constants with static storage: a returned pointer stays valid for the
 * whole run, which lets SimMaidCamera keep a plain reference to its body. The rest of the
 * simulator reads limits and traits from that row.
 */
#include "simulators/maid/SimMaidBody.h"

namespace {

using B = SimMaidBody;

// Each row fills the fields of SimMaidBody by position: display name, EXIF model, sensor width and
// height, TIFF, lowest and highest ISO, fastest shutter, traits, white balance presets.
// Neighbouring integers would swap without an error, so keep the order. The D850 row reads as 8256
// x 5504 pixels, TIFF, ISO 64 to 25600, 1/8000 s and six presets. The two names can differ by more
// than case, as in "Nikon Z6II" and "NIKON Z 6_2". SimMaidCamera also compares display names
// literally for the D850 and the Z6II, so renaming those rows changes its behaviour.
constexpr SimMaidBody Bodies[] = {
    {"Nikon 1V3", "NIKON 1 V3", 5232, 3488, false, 160, 12800, 4000, B::Flash | B::Movie | B::Selector, 1},
    {"Nikon Df", "NIKON Df", 4928, 3280, true, 100, 12800, 4000, B::LiveViewSize | B::LockedShutter, 4},
    {"Nikon D3", "NIKON D3", 4256, 2832, true, 200, 6400, 8000, B::LiveViewMode, 5},
    {"Nikon D3S", "NIKON D3S", 4256, 2832, true, 200, 12800, 8000, B::LiveViewMode, 5},
    {"Nikon D3X", "NIKON D3X", 6048, 4032, true, 100, 1600, 8000, B::LiveViewMode, 5},
    {"Nikon D4", "NIKON D4", 4928, 3280, true, 100, 12800, 8000, B::Movie | B::DelaySeconds | B::Selector, 4},
    {"Nikon D4S", "NIKON D4S", 4928, 3280, true, 100, 25600, 8000,
     B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 6},
    {"Nikon D40", "NIKON D40", 3008, 2000, false, 200, 1600, 4000, B::Flash, 1},
    {"Nikon D40X", "NIKON D40X", 3872, 2592, false, 100, 1600, 4000, B::Flash, 1},
    {"Nikon D5", "NIKON D5", 5568, 3712, true, 100, 25600, 8000, B::Movie | B::LiveViewSize | B::Selector, 6},
    {"Nikon D60", "NIKON D60", 3872, 2592, false, 100, 1600, 4000, B::Flash, 1},
    {"Nikon D80", "NIKON D80", 3872, 2592, false, 100, 1600, 4000, B::Flash, 1},
    {"Nikon D90", "NIKON D90", 4288, 2848, false, 200, 3200, 4000, B::Flash, 5},
    {"Nikon D200", "NIKON D200", 3872, 2592, true, 100, 1600, 8000, B::Flash, 5},
    {"Nikon D300", "NIKON D300", 4288, 2848, true, 200, 3200, 8000, B::Flash | B::LiveViewMode, 5},
    {"Nikon D300S", "NIKON D300S", 4288, 2848, true, 200, 3200, 8000, B::Flash | B::LiveViewMode, 5},
    {"Nikon D500", "NIKON D500", 5568, 3712, true, 100, 25600, 8000,
     B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 6},
    {"Nikon D6", "NIKON D6", 5568, 3712, true, 100, 25600, 8000,
     B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 6},
    {"Nikon D600", "NIKON D600", 6016, 4016, true, 100, 6400, 4000,
     B::Flash | B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 4},
    {"Nikon D610", "NIKON D610", 6016, 4016, true, 100, 6400, 4000,
     B::Flash | B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 4},
    {"Nikon D700", "NIKON D700", 4256, 2832, true, 200, 6400, 8000, B::Flash | B::LiveViewMode, 5},
    {"Nikon D750", "NIKON D750", 6016, 4016, true, 100, 12800, 4000,
     B::Flash | B::Movie | B::DelaySeconds | B::Selector, 6},
    {"Nikon D780", "NIKON D780", 6048, 4024, true, 100, 25600, 8000, B::Movie | B::LiveViewSize | B::Selector,
     6},
    {"Nikon D800", "NIKON D800", 7360, 4912, true, 100, 6400, 8000,
     B::Flash | B::Movie | B::DelaySeconds | B::Selector, 4},
    {"Nikon D800E", "NIKON D800E", 7360, 4912, true, 100, 6400, 8000,
     B::Flash | B::Movie | B::DelaySeconds | B::Selector, 4},
    {"Nikon D810", "NIKON D810", 7360, 4912, true, 64, 12800, 8000,
     B::Flash | B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 6},
    {"Nikon D810A", "NIKON D810A", 7360, 4912, true, 200, 12800, 8000,
     B::Flash | B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 6},
    {"Nikon D850", "NIKON D850", 8256, 5504, true, 64, 25600, 8000,
     B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 6},
    {"Nikon D5000", "NIKON D5000", 4288, 2848, false, 200, 3200, 4000, B::Flash, 1},
    {"Nikon D5100", "NIKON D5100", 4928, 3264, false, 100, 6400, 4000, B::Flash | B::Movie, 1},
    {"Nikon D5200", "NIKON D5200", 6000, 4000, false, 100, 6400, 4000, B::Flash | B::Movie | B::LiveViewSize, 1},
    {"Nikon D5300", "NIKON D5300", 6000, 4000, false, 100, 12800, 4000, B::Flash | B::Movie | B::LiveViewSize, 1},
    {"Nikon D5500", "NIKON D5500", 6000, 4000, false, 100, 25600, 4000, B::Flash | B::Movie | B::LiveViewSize, 1},
    {"Nikon D5600", "NIKON D5600", 6000, 4000, false, 100, 25600, 4000, B::Flash | B::Movie | B::LiveViewSize, 1},
    {"Nikon D7000", "NIKON D7000", 4928, 3264, false, 100, 6400, 8000, B::Flash | B::Movie, 5},
    {"Nikon D7100", "NIKON D7100", 6000, 4000, false, 100, 6400, 8000,
     B::Flash | B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 6},
    {"Nikon D7200", "NIKON D7200", 6000, 4000, false, 100, 25600, 8000,
     B::Flash | B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector, 6},
    {"Nikon D7500", "NIKON D7500", 5568, 3712, false, 100, 51200, 8000,
     B::Flash | B::Movie | B::LiveViewSize | B::Selector, 6},
    {"Nikon Z5", "NIKON Z 5", 6016, 4016, true, 100, 51200, 8000,
     B::Movie | B::LiveViewSize | B::Selector | B::ZSeries, 6},
    {"Nikon Z50", "NIKON Z 50", 5568, 3712, false, 100, 51200, 4000,
     B::Movie | B::LiveViewSize | B::Selector | B::ZSeries, 6},
    {"Nikon Z6", "NIKON Z 6", 6048, 4024, true, 100, 51200, 8000,
     B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector | B::ZSeries | B::PreviewOfItsOwn, 6},
    {"Nikon Z6II", "NIKON Z 6_2", 6048, 4024, true, 100, 51200, 8000,
     B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector | B::ZSeries | B::PreviewOfItsOwn, 6},
    {"Nikon Z7", "NIKON Z 7", 8256, 5504, true, 64, 25600, 8000,
     B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector | B::ZSeries | B::PreviewOfItsOwn, 6},
    {"Nikon Z7II", "NIKON Z 7_2", 8256, 5504, true, 64, 25600, 8000,
     B::Movie | B::DelaySeconds | B::LiveViewSize | B::Selector | B::ZSeries | B::PreviewOfItsOwn, 6},
};

} // namespace

// The comparison covers the whole name and is case-sensitive. "Nikon D6" therefore does not stop
// at the earlier "Nikon D60" row, and the EXIF spelling "NIKON D850" finds nothing. Were two rows
// to share a display name, the upper one would win.
const SimMaidBody *SimMaidBody::Find(std::string_view ADisplayName)
{
    // The loop variable has to be a reference: the address returned below must be that of the
    // table row, while a copy would be gone once the loop moves on.
    for (const SimMaidBody &body : Bodies)
        if (ADisplayName == body.FDisplayName)
            return &body;
    // An empty or unknown name ends here, so a caller has to test the pointer before it binds the
    // reference SimMaidCamera takes.
    return nullptr;
}
