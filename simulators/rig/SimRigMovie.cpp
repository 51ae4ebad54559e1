/*
 * Writes a whole movie into one byte buffer, front to back: file type, then the frames end to end,
 * then the index that describes them. With the frames first, their position is already known when
 * the sample table is written. The helpers all append to one AtomWriter, and each Begin needs its
 * End in nesting order, because End fills in the size of the atom opened last. Sizes and offsets
 * are 32-bit, so the movie must stay below 4 GiB.
 */
#include "simulators/rig/SimRigMovie.h"

#include <cstring>
#include <string>

namespace SimRigMovie {
namespace {

// Ticks per second for every duration in the movie; 24, 25 and 30 frames per second all divide it
// evenly.
constexpr std::uint32_t TimeScale = 600;

// Big-endian atom writer: Begin/End bracket an atom and patch its size.
class AtomWriter
{
public:
    void U8(std::uint8_t AValue) { FBytes.push_back(AValue); }
    void U16(std::uint16_t AValue)
    {
        U8(std::uint8_t(AValue >> 8));
        U8(std::uint8_t(AValue));
    }
    void U32(std::uint32_t AValue)
    {
        U16(std::uint16_t(AValue >> 16));
        U16(std::uint16_t(AValue));
    }
    void Tag(const char *AFourCc) { FBytes.insert(FBytes.end(), AFourCc, AFourCc + 4); }
    void Zeros(std::size_t ACount) { FBytes.insert(FBytes.end(), ACount, 0); }
    void Bytes(const std::vector<std::uint8_t> &ABytes)
    {
        FBytes.insert(FBytes.end(), ABytes.begin(), ABytes.end());
    }
    // A length byte, the text, then zeros up to the field size: "Photo - JPEG" in 32 bytes is 1 +
    // 12 + 19. Longer text is not cut, so it has to fit the field, and the length byte holds at
    // most 255.
    void PascalString(const std::string &AText, std::size_t AFieldSize)
    {
        U8(std::uint8_t(AText.size()));
        FBytes.insert(FBytes.end(), AText.begin(), AText.end());
        if (AFieldSize > AText.size() + 1)
            Zeros(AFieldSize - AText.size() - 1);
    }
    // The identity transform: 16.16 fixed point, except the last column, which is 2.30, hence
    // 0x40000000 for one.
    void Matrix()
    {
        const std::uint32_t unity[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
        for (const std::uint32_t v : unity)
            U32(v);
    }
    // Remembers where the atom starts and writes a zero size that End overwrites.
    void Begin(const char *AFourCc)
    {
        FOpen.push_back(FBytes.size());
        U32(0);
        Tag(AFourCc);
    }
    void End()
    {
        // The size counts the atom's own 8-byte header. The "ftyp" atom has 12 bytes of content,
        // so its size becomes 20, stored as 00 00 00 14.
        const std::size_t start = FOpen.back();
        FOpen.pop_back();
        const auto size = std::uint32_t(FBytes.size() - start);
        for (int i = 0; i < 4; ++i)
            FBytes[start + std::size_t(i)] = std::uint8_t(size >> (24 - 8 * i));
    }
    std::size_t Size() const { return FBytes.size(); }
    // Empties the writer, so call it last, once all atoms are ended.
    std::vector<std::uint8_t> Take() { return std::move(FBytes); }

private:
    std::vector<std::uint8_t> FBytes;
    // Start positions of the atoms still open, innermost last.
    std::vector<std::size_t> FOpen;
};

void Handler(AtomWriter &AOut, const char *AType, const char *ASubType, const std::string &AName)
{
    AOut.Begin("hdlr");
    AOut.U32(0);
    AOut.Tag(AType);
    AOut.Tag(ASubType);
    AOut.Zeros(12);
    AOut.PascalString(AName, AName.size() + 1);
    AOut.End();
}

// Describes all frames as one chunk in one format with one duration, so only the size table grows
// with the number of frames.
void SampleTable(AtomWriter &AOut, const std::vector<std::vector<std::uint8_t>> &AFrames, int AWidth,
                 int AHeight, std::uint32_t AFrameDuration, std::uint32_t AChunkOffset)
{
    AOut.Begin("stbl");
    AOut.Begin("stsd");
    AOut.U32(0);
    AOut.U32(1);
    AOut.Begin("jpeg");
    AOut.Zeros(6);
    AOut.U16(1);   // data reference
    AOut.U16(0);   // version
    AOut.U16(0);   // revision
    AOut.Zeros(4); // vendor
    AOut.U32(0);   // temporal quality
    AOut.U32(512); // spatial quality
    AOut.U16(std::uint16_t(AWidth));
    AOut.U16(std::uint16_t(AHeight));
    // 72 dots per inch, horizontal then vertical, in 16.16 fixed point.
    AOut.U32(72 << 16);
    AOut.U32(72 << 16);
    AOut.U32(0);
    AOut.U16(1); // frames per sample
    AOut.PascalString("Photo - JPEG", 32);
    AOut.U16(24);
    // Minus one: no colour table follows.
    AOut.U16(0xFFFF);
    AOut.End();
    AOut.End();

    AOut.Begin("stts");
    AOut.U32(0);
    AOut.U32(1);
    // A single run covers the movie: 3 frames at 30 per second are stored as the pair (3, 20).
    AOut.U32(std::uint32_t(AFrames.size()));
    AOut.U32(AFrameDuration);
    AOut.End();

    AOut.Begin("stsc");
    AOut.U32(0);
    AOut.U32(1);
    // From chunk 1 on, each chunk holds all the frames and uses description 1.
    AOut.U32(1);
    AOut.U32(std::uint32_t(AFrames.size()));
    AOut.U32(1);
    AOut.End();

    AOut.Begin("stsz");
    AOut.U32(0);
    // Zero says the samples differ in size, so a list with one size per frame has to follow.
    AOut.U32(0);
    AOut.U32(std::uint32_t(AFrames.size()));
    for (const auto &frame : AFrames)
        AOut.U32(std::uint32_t(frame.size()));
    AOut.End();

    AOut.Begin("stco");
    AOut.U32(0);
    AOut.U32(1);
    AOut.U32(AChunkOffset);
    AOut.End();
    AOut.End();
}

} // namespace

std::vector<std::uint8_t> Build(const std::vector<std::vector<std::uint8_t>> &AFrames, int AWidth,
                                int AHeight, int AFramesPerSecond)
{
    // Rounds down to whole ticks: 25 frames per second gives 24, and 7 gives 85. A rate of zero or
    // less counts as 1, which avoids dividing by zero.
    const std::uint32_t frameDuration =
        TimeScale / std::uint32_t(AFramesPerSecond > 0 ? AFramesPerSecond : 1);
    const std::uint32_t duration = frameDuration * std::uint32_t(AFrames.size());
    AtomWriter out;
    out.Begin("ftyp");
    out.Tag("qt  ");
    out.U32(0x200);
    out.Tag("qt  ");
    out.End();

    out.Begin("mdat");
    // Taken after Begin so that it points past the "mdat" header at the first frame: 20 + 8 = 28.
    const auto chunkOffset = std::uint32_t(out.Size());
    for (const auto &frame : AFrames)
        out.Bytes(frame);
    out.End();

    out.Begin("moov");
    out.Begin("mvhd");
    out.U32(0);
    out.U32(0);
    out.U32(0);
    out.U32(TimeScale);
    out.U32(duration);
    out.U32(0x10000); // rate
    out.U16(0x100);   // volume
    out.Zeros(10);
    out.Matrix();
    out.Zeros(24); // preview, poster, selection, current time
    out.U32(2);    // next track
    out.End();

    out.Begin("trak");
    out.Begin("tkhd");
    // Version 0 with the flags for a track that is enabled and used in movie, preview and poster.
    out.U32(0xF);
    out.U32(0);
    out.U32(0);
    out.U32(1); // track id
    out.U32(0);
    out.U32(duration);
    out.Zeros(8);
    out.U16(0);
    out.U16(0);
    out.U16(0);
    out.U16(0);
    out.Matrix();
    // The track size is 16.16 fixed point: 640 becomes 0x02800000.
    out.U32(std::uint32_t(AWidth) << 16);
    out.U32(std::uint32_t(AHeight) << 16);
    out.End();

    out.Begin("mdia");
    out.Begin("mdhd");
    out.U32(0);
    out.U32(0);
    out.U32(0);
    out.U32(TimeScale);
    out.U32(duration);
    out.U16(0);
    out.U16(0);
    out.End();
    Handler(out, "mhlr", "vide", "VideoHandler");
    out.Begin("minf");
    out.Begin("vmhd");
    out.U32(1);
    out.U16(0x40);
    out.U16(0x8000);
    out.U16(0x8000);
    out.U16(0x8000);
    out.End();
    Handler(out, "dhlr", "alis", "DataHandler");
    out.Begin("dinf");
    out.Begin("dref");
    out.U32(0);
    out.U32(1);
    out.Begin("alis");
    out.U32(1); // self-contained
    out.End();
    out.End();
    out.End();
    SampleTable(out, AFrames, AWidth, AHeight, frameDuration, chunkOffset);
    out.End(); // minf
    out.End(); // mdia
    out.End(); // trak
    out.End(); // moov
    return out.Take();
}

} // namespace SimRigMovie
