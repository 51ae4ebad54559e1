#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

// What a capture records about itself: written as EXIF into JPEGs and raw files.
struct SimRigShotInfo
{
    std::string FMake = "Canon";
    std::string FModel;
    std::string FSoftware;
    // "YYYY:MM:DD HH:MM:SS", the EXIF date form.
    std::string FDateTime;
    std::uint32_t FExposureNumerator = 1;
    std::uint32_t FExposureDenominator = 125;
    std::uint32_t FFNumberNumerator = 56;
    std::uint32_t FFNumberDenominator = 10;
    std::uint32_t FISO = 100;
    std::int32_t FBiasNumerator = 0;
    std::int32_t FBiasDenominator = 3;
    // EXIF exposure programme: 1 manual, 2 normal programme, 3 aperture priority, 4 shutter priority.
    std::uint16_t FExposureProgram = 2;
    // EXIF white balance: 0 auto, 1 manual.
    std::uint16_t FWhiteBalance = 0;
    std::uint16_t FOrientation = 1;
    std::uint32_t FFocalLength = 50;
    int FWidth = 0;
    int FHeight = 0;

    // An exposure time as a camera writes it: tenths of a second from one second on,
    // fractions of one second below.
    void SetExposureSeconds(double ASeconds)
    {
        const double seconds = std::max(ASeconds, 1e-4);
        if (seconds >= 1.0) {
            FExposureNumerator = std::uint32_t(std::lround(seconds * 10.0));
            FExposureDenominator = 10;
        } else {
            FExposureNumerator = 1;
            FExposureDenominator = std::uint32_t(std::max(1L, std::lround(1.0 / seconds)));
        }
    }
};
