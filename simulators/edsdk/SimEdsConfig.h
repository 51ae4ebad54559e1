#pragma once

#include "camera/canon/edsdk/brxEdsdkApi.h"

#include <string>

// The simulated camera's set-up, read from "sim.ini" beside the library. A missing file
// (or key) means a healthy 5D Mark IV.
//
//   [Camera]
//   Body=5D Mark IV           display name of the simulated body
//   FrameRate=30              live-view frames a second; 0 = a new frame on every request
//   DownloadSpeed=0           bytes a second over the cable; 0 = as fast as memory
//   DriveMode=Single          Single, or Continuous: shots follow at the body's rate while
//                             the shutter button stays fully pressed
//   ModeDial=Manual           where the photographer left the mode dial: Program, Tv, Av,
//                             Manual or Bulb (any other word: Manual). On a body whose dial
//                             has no bulb position, Bulb is the manual mode with the shutter
//                             turned past 30 s to "Bulb".
//   [Faults]
//   NoCamera=false            the camera list is empty
//   BusyCalls=0               the first N camera operations of a session answer "busy"
//   BusyMs=0                  camera operations answer "busy" for T ms after the session opens
//   FailBlock=0               download block number k (from 1) of every file fails
//   DisconnectAtBlock=0       the cable drops at download block k (from 1)
//   SlowLiveViewMs=0          every live-view frame takes this long to arrive
struct SimEdsConfig
{
    std::string FBody = "5D Mark IV";
    double FFrameRate = 30.0;
    double FDownloadSpeed = 0.0;
    bool FContinuousDrive = false;
    EdsUInt32 FModeDial = kEdsAEMode_Manual;
    bool FNoCamera = false;
    int FBusyCalls = 0;
    int FBusyMs = 0;
    int FFailBlock = 0;
    int FDisconnectAtBlock = 0;
    int FSlowLiveViewMs = 0;

    static SimEdsConfig Load(const std::string &APath);
};
