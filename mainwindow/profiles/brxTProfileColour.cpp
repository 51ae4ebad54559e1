#include "mainwindow/profiles/brxTProfileColour.h"

namespace {

// The system colour indexes of the old settings and the palette roles that play them here.
struct TSystemColour
{
    int FIndex;
    QPalette::ColorRole FRole;
};

const TSystemColour SystemColours[] = {
    {1, QPalette::Window},          // desktop
    {4, QPalette::Window},          // menu
    {5, QPalette::Base},            // window
    {6, QPalette::Mid},             // window frame
    {7, QPalette::WindowText},      // menu text
    {8, QPalette::Text},            // window text
    {13, QPalette::Highlight},      // highlight
    {14, QPalette::HighlightedText},
    {15, QPalette::Button},         // button face
    {16, QPalette::Dark},           // button shadow
    {17, QPalette::PlaceholderText},// grey text
    {18, QPalette::ButtonText},
    {20, QPalette::Light},          // button highlight
    {21, QPalette::Shadow},         // 3D dark shadow
    {22, QPalette::Midlight},       // 3D light
    {23, QPalette::ToolTipText},
    {24, QPalette::ToolTipBase},
};

} // namespace

delphi::TColor brxTProfileColour::Resolve(delphi::TColor AColor, const QPalette &APalette)
{
    if ((AColor & SystemColourFlag) != SystemColourFlag)
        return AColor;
    const int index = int(AColor & 0xFF);
    QPalette::ColorRole role = QPalette::Window;
    for (const TSystemColour &colour : SystemColours)
        if (colour.FIndex == index)
            role = colour.FRole;
    return delphi::QColorToColor(APalette.color(QPalette::Active, role));
}

TColor32 brxTProfileColour::ToLayer(delphi::TColor AStored, const QPalette &APalette)
{
    const delphi::TColor colour = Resolve(AStored, APalette);
    return Color32(delphi::GetRValue(colour), delphi::GetGValue(colour), delphi::GetBValue(colour));
}

delphi::TColor brxTProfileColour::FromLayer(TColor32 ALayer)
{
    return delphi::RGB(RedComponent(ALayer), GreenComponent(ALayer), BlueComponent(ALayer));
}
