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
    static constexpr std::uint8_t DriveMoving = 1;
    // Autofocus results a live-view frame reports: none yet (or lost), in focus.
    static constexpr std::uint8_t ResultNone = 0;
    static constexpr std::uint8_t ResultFocused = 2;
    // The live-view frames that show the drive moving after a focus step or an autofocus
    // start; the next ones show it idle, with the result.
    static constexpr int MovingFrames = 2;

    // One focus step: direction 0 nearer, 1 farther, by AStep positions.
    void Drive(std::uint32_t ADirection, int AStep);
    // Autofocus of any kind: the lens moves onto the subject.
    void Focus();
    // The autofocus area moved or the view changed: focus is to be found again.
    void LoseFocus() { FFocused = false; }
    // A live-view frame has shown the lens: a move comes nearer to its end.
    void FrameShown();

    // Defocus blur as a fraction of the scene's width.
    double Blur() const;
    int Position() const { return FPosition; }
    std::uint8_t DriveState() const { return FMovingFrames > 0 ? DriveMoving : DriveIdle; }
    std::uint8_t Result() const { return FFocused ? ResultFocused : ResultNone; }

private:
    int FPosition = 450;
    bool FFocused = false;
    int FMovingFrames = 0;
};
