#pragma once

// What the simulated camera sees and how its settings change the picture.
struct SimRigView
{
    // Part of the scene shown, as fractions of the whole scene (1, 1 = everything).
    double FLeft = 0.0;
    double FTop = 0.0;
    double FWidth = 1.0;
    double FHeight = 1.0;
    // Stops over (positive) or under (negative) the correct exposure.
    double FExposureStops = 0.0;
    // Defocus blur as a fraction of the whole scene's width; 0 = sharp.
    double FBlur = 0.0;
    // White-balance channel gains.
    double FGainRed = 1.0;
    double FGainGreen = 1.0;
    double FGainBlue = 1.0;
    // The frame counter drawn into the picture; negative draws none.
    int FCounter = -1;
};
