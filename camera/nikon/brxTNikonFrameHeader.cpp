/*
 * Reads the binary header that comes with a live view frame and works out where the AF frame lies
 * in the JPEG. Decode takes the offsets from a layout, so one routine serves headers of different
 * shapes, and copies the values into the image through a bounds-checked big-endian reader.
 * PlaceAFFrame then converts the AF frame from the camera's coordinates to JPEG pixels and sets
 * the zoom. It works in place on the decoded sizes, so it belongs after Decode and runs once per
 * frame.
 */
#include "camera/nikon/brxTNikonFrameHeader.h"

#include "camera/core/brxTCamLiveViewImage.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/utils/brxUtils.h"

#include <algorithm>
#include <cstring>

namespace {

// Big-endian values of the header; a field past its end reads as 0.
class HeaderReader
{
public:
    // Keeps a view and no copy, so the header's bytes must outlive the reader.
    explicit HeaderReader(QByteArrayView AHeader) : FHeader(AHeader) {}

    bool Holds(int AOffset, int ASize) const { return AOffset >= 0 && AOffset + ASize <= FHeader.size(); }

    quint8 Byte(int AOffset) const { return Holds(AOffset, 1) ? quint8(FHeader[AOffset]) : 0; }
    quint16 Word(int AOffset) const
    {
        // Copying the bytes avoids a misaligned read at odd offsets. Bytes 02 80 load as 0x8002 on
        // a little-endian machine and are swapped to 0x0280, which is 640.
        quint16 raw = 0;
        if (Holds(AOffset, 2))
            std::memcpy(&raw, FHeader.data() + AOffset, 2);
        return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ByteSwap16(raw) : raw;
    }
    quint32 Long(int AOffset) const
    {
        quint32 raw = 0;
        if (Holds(AOffset, 4))
            std::memcpy(&raw, FHeader.data() + AOffset, 4);
        return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ByteSwap32(raw) : raw;
    }
    // A horizon angle: a 32-bit signed value, or a 16-bit signed integer part with a
    // 16-bit signed fraction of 65535 after it.
    double Angle(int AOffset, bool AFixedPoint) const
    {
        if (!AFixedPoint)
            return double(qint32(Long(AOffset)));
        // Both parts carry their own sign: -1 and -13107 give -1 - 0.2 = -1.2.
        return double(qint16(Word(AOffset))) + double(qint16(Word(AOffset + 2))) / 65535.0;
    }

private:
    QByteArrayView FHeader;
};

} // namespace

void brxTNikonFrameHeader::Decode(QByteArrayView AHeader, const brxMaidLiveViewLayout &ALayout,
                                  brxTCamLiveViewImage &AImage)
{
    const HeaderReader h(AHeader);
    // X comes first and Y follows two bytes later, for sizes and coordinates alike.
    const auto pair = [&h](int AOffset, quint16 &AX, quint16 &AY) {
        AX = h.Word(AOffset);
        AY = h.Word(AOffset + 2);
    };
    pair(ALayout.FJpegSize, AImage.FJPEGSizeX, AImage.FJPEGSizeY);
    pair(ALayout.FTotalSize, AImage.FTotalSizeX, AImage.FTotalSizeY);
    pair(ALayout.FDisplaySize, AImage.FDisplayAreaSizeX, AImage.FDisplayAreaSizeY);
    // Without an offset for the frame number, the header holds one AF frame at fixed places;
    // otherwise the number picks an entry from a list.
    if (ALayout.FAFNumber == brxMaidLiveViewLayout::None) {
        pair(ALayout.FAFSize, AImage.FAFFrameSizeX, AImage.FAFFrameSizeY);
        pair(ALayout.FAFCentre, AImage.FAFFrameCenterCoordsX, AImage.FAFFrameCenterCoordsY);
    } else {
        // A listed AF frame counts from 1; only an entry wholly inside the header is read.
        const int number = h.Byte(ALayout.FAFNumber);
        const int entry = ALayout.FAFEntries + 4 * (number - 1);
        // With number 0, or an entry that runs past the end, the image keeps the AF values it had.
        if (number >= 1 && h.Holds(entry, 8)) {
            pair(entry, AImage.FAFFrameSizeX, AImage.FAFFrameSizeY);
            pair(entry + 4, AImage.FAFFrameCenterCoordsX, AImage.FAFFrameCenterCoordsY);
        }
    }
    AImage.FDirectionOfRotation = h.Byte(ALayout.FRotation);
    AImage.FFocusDriveState = h.Byte(ALayout.FFocusDrive);
    AImage.FCountDownTime = h.Word(ALayout.FCountDown);
    AImage.FFocusResult = h.Byte(ALayout.FFocusResult);
    AImage.FAFState = h.Byte(ALayout.FAFState);
    // A layout without a horizon leaves the three angles in the image untouched; the movie block
    // below follows the same rule.
    if (ALayout.FHorizon != brxMaidLiveViewLayout::None) {
        AImage.FVirtualHorizonRolling = h.Angle(ALayout.FHorizon, ALayout.FHorizonFixedPoint);
        AImage.FVirtualHorizonPitching = h.Angle(ALayout.FHorizon + 4, ALayout.FHorizonFixedPoint);
        AImage.FVirtualHorizonYawing = h.Angle(ALayout.FHorizon + 8, ALayout.FHorizonFixedPoint);
    }
    if (ALayout.FMovieRemaining != brxMaidLiveViewLayout::None) {
        AImage.FMovieRecordingTimeRemaining = qint32(h.Long(ALayout.FMovieRemaining));
        AImage.FMovieRecordingActive = h.Byte(ALayout.FMovieActive);
        AImage.FSoundLevelPeakLeft = h.Byte(ALayout.FSound);
        AImage.FSoundLevelPeakRight = h.Byte(ALayout.FSound + 1);
        AImage.FSoundLevelLeft = h.Byte(ALayout.FSound + 2);
        AImage.FSoundLevelRight = h.Byte(ALayout.FSound + 3);
    }
    if (ALayout.FRawHeaderLength > 0) {
        // The smallest of the three lengths keeps the copy inside both the header and the image's
        // buffer: a layout asking for 384 bytes of a 100-byte header copies at most 100.
        const int length = std::min<int>(
            {ALayout.FRawHeaderLength, int(AHeader.size()), int(brxTCamLiveViewImage::RawHeaderSize)});
        std::memcpy(AImage.FRawHeader.data(), AHeader.data(), std::size_t(length));
        AImage.FRawHeaderLen = length;
    }
}

void brxTNikonFrameHeader::PlaceAFFrame(brxTCamLiveViewImage &AImage)
{
    // One missing dimension replaces both, so the scales below never become zero.
    if (AImage.FJPEGSizeX == 0 || AImage.FJPEGSizeY == 0) {
        AImage.FJPEGSizeX = 1;
        AImage.FJPEGSizeY = 1;
    }
    const auto round = [](double AValue) { return static_cast<quint16>(delphi::Round(AValue)); };
    // These sizes are divisors further down, so a zero in any of them ends here with a fixed small
    // frame, and the zoom fields stay as they were.
    if (AImage.FDisplayAreaSizeX == 0 || AImage.FDisplayAreaSizeY == 0 || AImage.FTotalSizeX == 0 ||
        AImage.FTotalSizeY == 0) {
        AImage.FAFFrameCenterCoordsX = 20;
        AImage.FAFFrameCenterCoordsY = 20;
        AImage.FAFFrameSizeX = 6;
        AImage.FAFFrameSizeY = 6;
        return;
    }
    // The ratios are single precision, as the camera's own numbers are.
    const float sx = float(AImage.FJPEGSizeX) / float(AImage.FTotalSizeX);
    const float sy = float(AImage.FJPEGSizeY) / float(AImage.FTotalSizeY);
    // Equal widths mean that the whole picture is shown; the heights are not compared.
    if (AImage.FDisplayAreaSizeX == AImage.FTotalSizeX) {
        // With a JPEG 640 wide and a total width of 6400 the scale is 0.1, so a centre at 3200
        // becomes 320. A second pass would scale that again, to 32.
        AImage.FAFFrameCenterCoordsX = round(double(AImage.FAFFrameCenterCoordsX) * sx);
        AImage.FAFFrameCenterCoordsY = round(double(AImage.FAFFrameCenterCoordsY) * sy);
        AImage.FAFFrameSizeX = round(double(AImage.FAFFrameSizeX) * sx);
        AImage.FAFFrameSizeY = round(double(AImage.FAFFrameSizeY) * sy);
        AImage.FZoomX = 1.0f;
        AImage.FZoomY = 1.0f;
        return;
    }
    // Zoomed in: the view follows the AF frame, which stays in the middle of the image.
    const float zx = float(AImage.FTotalSizeX) / float(AImage.FDisplayAreaSizeX);
    // A total of 6400 by 4000 shown through an area of 1600 by 1000 gives a zoom of 4 both ways.
    const float zy = float(AImage.FTotalSizeY) / float(AImage.FDisplayAreaSizeY);
    // The decoded centre is dropped in favour of the middle of the JPEG, 320 for a width of 640.
    AImage.FAFFrameCenterCoordsX = round(AImage.FJPEGSizeX / 2.0);
    AImage.FAFFrameCenterCoordsY = round(AImage.FJPEGSizeY / 2.0);
    AImage.FAFFrameSizeX = round(double(sx) * AImage.FAFFrameSizeX * zy);
    AImage.FAFFrameSizeY = round(double(sy) * AImage.FAFFrameSizeY * zy);
    AImage.FZoomX = zx;
    AImage.FZoomY = zy;
}
