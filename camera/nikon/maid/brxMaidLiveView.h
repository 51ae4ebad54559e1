#pragma once

// The live-view frame a camera module delivers as the array of capability 0x8247: a
// header followed by the JPEG image. The header's size and its layout (A to D) depend on
// the body; every multi-byte value in it is big-endian. The driver decodes frames with
// these tables and the simulated module builds them with the same ones.

#include <string_view>

struct brxMaidLiveViewLayout
{
    // The offset of a field the layout does not carry.
    static constexpr int None = -1;

    char FName;
    // Offsets of the X values (16-bit); the Y value follows at +2.
    int FJpegSize;
    int FTotalSize;
    int FDisplaySize;
    int FAFSize;   // None in a layout that lists its AF frames
    int FAFCentre; // None in a layout that lists its AF frames
    // A layout that lists its AF frames: the byte giving the AF frame's number (from 1),
    // and the first entry of four 16-bit values (size X, size Y, centre X, centre Y);
    // frame n's entry starts 4 x (n - 1) bytes further on.
    int FAFNumber;
    int FAFEntries;
    int FRotation;    // byte
    int FFocusDrive;  // byte
    int FCountDown;   // 16-bit
    int FFocusResult; // byte
    int FAFState;     // byte
    // The virtual horizon: roll, then pitch at +4 and yaw at +8. A layout with fixed-point
    // values keeps the 16-bit signed integer part there and the 16-bit signed fraction (of
    // 65535) at +2; the others a 32-bit signed value.
    int FHorizon;
    bool FHorizonFixedPoint;
    int FMovieRemaining; // 32-bit
    int FMovieActive;    // byte
    int FSound;          // four bytes: peak left, peak right, left, right
    // How much of the header the driver keeps as the frame's raw header; 0: none.
    int FRawHeaderLength;
};

inline constexpr brxMaidLiveViewLayout brxMaidLiveViewLayouts[] = {
    // clang-format off
    // name JPEG total display AF size  centre  number entries rot drive count result state horizon fixed  remain active sound raw
    {'A', 8,  12, 16, 24, 28, -1, -1, 37,  38, 46,  48, 49, 52,  false, 64,  68,  352, 0},
    {'B', 0,  4,  8,  16, 20, -1, -1, 29,  30, 38,  40, 41, 44,  true,  56,  60,  344, 384},
    {'C', 28, 16, 20, -1, -1, 44, 48, 403, 41, 400, 42, 43, 404, true,  384, 392, 388, 512},
    {'D', 0,  4,  8,  16, 20, -1, -1, 29,  30, 38,  40, 41, -1,  false, -1,  -1,  -1,  0},
    // clang-format on
};

// A body with live view: the size of its frame header and the layout of it.
struct brxMaidLiveViewBody
{
    std::string_view FBody;
    int FHeaderSize;
    char FLayout;
};

inline constexpr brxMaidLiveViewBody brxMaidLiveViewBodies[] = {
    {"Nikon 1V3", 384, 'A'},   {"Nikon Df", 384, 'A'},    {"Nikon D3", 64, 'D'},
    {"Nikon D3S", 128, 'D'},   {"Nikon D3X", 64, 'D'},    {"Nikon D4", 384, 'B'},
    {"Nikon D4S", 384, 'A'},   {"Nikon D5", 384, 'A'},    {"Nikon D90", 128, 'D'},
    {"Nikon D300", 64, 'D'},   {"Nikon D300S", 64, 'D'},  {"Nikon D500", 384, 'A'},
    {"Nikon D6", 512, 'C'},    {"Nikon D600", 384, 'A'},  {"Nikon D610", 384, 'A'},
    {"Nikon D700", 64, 'D'},   {"Nikon D750", 384, 'A'},  {"Nikon D780", 512, 'C'},
    {"Nikon D800", 384, 'B'},  {"Nikon D800E", 384, 'B'}, {"Nikon D810", 384, 'A'},
    {"Nikon D810A", 384, 'A'}, {"Nikon D850", 384, 'A'},  {"Nikon D5000", 128, 'D'},
    {"Nikon D5100", 384, 'B'}, {"Nikon D5200", 384, 'A'}, {"Nikon D5300", 384, 'A'},
    {"Nikon D5500", 384, 'A'}, {"Nikon D5600", 384, 'A'}, {"Nikon D7000", 384, 'B'},
    {"Nikon D7100", 384, 'A'}, {"Nikon D7200", 384, 'A'}, {"Nikon D7500", 384, 'A'},
    {"Nikon Z5", 512, 'C'},    {"Nikon Z50", 512, 'C'},   {"Nikon Z6", 512, 'C'},
    {"Nikon Z6II", 512, 'C'},  {"Nikon Z7", 512, 'C'},    {"Nikon Z7II", 512, 'C'},
};

// The live view of a body by display name; null for a body without live view.
constexpr const brxMaidLiveViewBody *brxMaidLiveViewOf(std::string_view ABody)
{
    for (const brxMaidLiveViewBody &body : brxMaidLiveViewBodies)
        if (body.FBody == ABody)
            return &body;
    return nullptr;
}

// The layout of that name; null for any other name.
constexpr const brxMaidLiveViewLayout *brxMaidLiveViewLayoutNamed(char AName)
{
    for (const brxMaidLiveViewLayout &layout : brxMaidLiveViewLayouts)
        if (layout.FName == AName)
            return &layout;
    return nullptr;
}
