#pragma once

#include <cstdint>
#include <string>

// The simulated module's set-up, read from "sim.ini" in the modules folder (beside the
// body folders). A missing file (or key) means a healthy camera. The body is not set
// here: the module plays the body whose folder it was loaded from.
//
//   [Camera]
//   ChunkSize=1048576         bytes of one chunk a download hands to the data procedure
//   DownloadSpeed=0           bytes a second over the cable; 0 = as fast as memory
//   [LiveView]
//   Prerendered=0             live-view frames rendered once and replayed; 0 renders each
//   [Movie]
//   Size=0                    bytes of a recorded movie (the file is padded); 0 = as recorded
//   FailChunk=0               chunk k (from 1) of a movie download fails
//   [Faults]
//   NoCamera=false            no camera answers on the cable
//   FailChunk=0               chunk number k (from 1) of every download fails
//   DisconnectAtChunk=0       the cable drops at chunk k (from 1) of a download
//   LiveViewRefusals=0        the first N live-view starts find live view prohibited; -1 all
//   MovieRefusals=0           the same for movie recording
struct SimMaidConfig
{
    static constexpr std::uint32_t DefaultChunkSize = 1 << 20;

    std::uint32_t FChunkSize = DefaultChunkSize;
    double FDownloadSpeed = 0.0;
    int FPrerendered = 0;
    std::uint32_t FMovieSize = 0;
    int FMovieFailChunk = 0;
    bool FNoCamera = false;
    int FFailChunk = 0;
    int FDisconnectAtChunk = 0;
    int FLiveViewRefusals = 0;
    int FMovieRefusals = 0;

    static SimMaidConfig Load(const std::string &APath);
};
