#pragma once

#include <cstdint>

// The focusing ring of the mounted lens. The subject sits at one focus position; the
// further the ring is from it, the softer the picture.
class SimMaidLens
{
public:
    static constexpr int NearEnd = 0;
    static constexpr int FarEnd = 1000;
    static constexpr int Subject = 600;

    // Focus-drive states a live-view frame reports.
    static constexpr std::uint8_t DriveIdle = 0;
    static constexpr std::uint8_t DriveMoved = 1;
    // Autofocus results a live-view frame reports.
    static constexpr std::uint8_t ResultNone = 0;
    static constexpr std::uint8_t ResultFocused = 1;

    // One focus step: direction 0 nearer, 1 farther, by AStep positions.
    void Drive(std::uint32_t ADirection, int AStep);
    // Autofocus of any kind: in focus at once.
    void Focus();
    // The autofocus area moved or the view changed: focus is to be found again.
    void LoseFocus() { FFocused = false; }

    // Defocus blur as a fraction of the scene's width.
    double Blur() const;
    int Position() const { return FPosition; }
    std::uint8_t DriveState() const { return FMoved ? DriveMoved : DriveIdle; }
    std::uint8_t Result() const { return FFocused ? ResultFocused : ResultNone; }

private:
    int FPosition = 450;
    bool FFocused = false;
    bool FMoved = false;
};
