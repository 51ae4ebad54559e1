/*
 * Stands in for the camera, the main window and the clock around a live-view frame, so that tests
 * can run it without hardware. The camera double turns commands into text, the host double counts
 * calls and answers from public fields, and the clock moves only when told. A test sets the
 * fields, lets the frame work, then reads the notes and counters.
 */
#pragma once

#include "camera/core/brxTCamClock.h"
#include "camera/core/brxTCamLiveViewImage.h"
#include "foundation/settings/TSettings.h"
#include "liveview/frame/brxTLiveViewCamera.h"
#include "liveview/frame/brxTLiveViewHost.h"

#include <QImage>
#include <QStringList>

#include <atomic>
#include <memory>

class TframeLiveView;

namespace vtest {

// A camera that notes every command as text ("BatchBegin(7)", "LiveViewZoomSet(1, 5x)").
class TRecordingLiveViewCamera : public brxTLiveViewCamera
{
public:
    // The three queries answer from the fields below and leave no note, so Calls holds commands
    // only.
    brxTManufacturer Manufacturer() const override { return Maker; }
    bool InLiveViewPanning() const override { return Panning; }
    bool InCalibratingWBMode() const override { return Calibrating; }

    void BatchBegin(int AType) override { Note(QStringLiteral("BatchBegin(%1)").arg(AType)); }
    void BatchEnd(int AType) override { Note(QStringLiteral("BatchEnd(%1)").arg(AType)); }
    void Pause(int AMs) override { Note(QStringLiteral("Pause(%1)").arg(AMs)); }
    void SessionMsg(const QString &AMsg) override { Note(QStringLiteral("SessionMsg(%1)").arg(AMsg)); }
    void LiveViewZoomSet(int AIndex, const QString &AText) override
    {
        Note(QStringLiteral("LiveViewZoomSet(%1, %2)").arg(AIndex).arg(AText));
    }
    void LiveViewSetContrastAFArea(int AX, int AY) override
    {
        Note(QStringLiteral("LiveViewSetContrastAFArea(%1, %2)").arg(AX).arg(AY));
    }
    void LiveViewFocusStepSet(double AValue, const QString &AText) override
    {
        // A double is written in its shortest form, so 40.9 gives "40.9" and 40.0 gives "40".
        Note(QStringLiteral("LiveViewFocusStepSet(%1, %2)").arg(AValue).arg(AText));
    }
    void LiveViewFocusDriveSet(int ADrive, const QString &AText) override
    {
        Note(QStringLiteral("LiveViewFocusDriveSet(%1, %2)").arg(ADrive).arg(AText));
    }
    void LiveViewContrastAutoFocusStart() override { Note(QStringLiteral("LiveViewContrastAutoFocusStart")); }
    void LiveViewDOFPreviewSet(int AValue, const QString &AText) override
    {
        Note(QStringLiteral("LiveViewDOFPreviewSet(%1, %2)").arg(AValue).arg(AText));
    }
    void RecordMovieBegin() override { Note(QStringLiteral("RecordMovieBegin")); }
    void RecordMovieEnd() override { Note(QStringLiteral("RecordMovieEnd")); }

    brxTManufacturer Maker = brxCanon;
    bool Panning = false;
    bool Calibrating = false;
    // Kept in the order of the calls, so a test can check that a command falls between its
    // BatchBegin and BatchEnd.
    QStringList Calls;

private:
    void Note(const QString &ACall) { Calls << ACall; }
};

// The main window as the frame sees it: counts its handlers, answers its flags.
class TLiveViewHostDouble : public brxTLiveViewHost
{
public:
    TSettings &Settings() override { return FSettings; }
    // Null makes the frame work without a skin.
    const BRXTsSkinManager *SkinManager() const override { return nullptr; }
    void LiveViewClose() override { ++Closes; }
    void LiveViewOpen() override { ++Opens; }
    void ShootNoAF() override { ++Shots; }
    void DoTriggerMotion() override { ++MotionTriggers; }
    bool LVFirstFrame() const override { return FirstFrame; }
    bool LVMovieFirstFrame() const override { return MovieFirstFrame; }
    // Writes the flag that LVMovieFirstFrame answers from, so the frame later reads back its own
    // change.
    void SetLVMovieFirstFrame(bool AValue) override { MovieFirstFrame = AValue; }
    bool MustSaveLVImage() const override { return MustSave; }
    bool MustSaveLVImageAsJPG() const override { return MustSaveAsJPG; }
    void KeepLVImage(const QImage &AImage, bool AAsJPG) override
    {
        // Only the latest image is held; Keeps tells how many there were.
        Kept = AImage;
        KeptAsJPG = AAsJPG;
        ++Keeps;
    }
    // The four step sizes all differ, so a result shows which one was used. Their fractions tell
    // cutting from rounding: 50.7 becomes 50 or 51.
    double FocusStepCoarse(bool AGPU) const override { return AGPU ? 50.7 : 40.9; }
    double FocusStepFine(bool AGPU) const override { return AGPU ? 5.5 : 3.2; }
    void SetGLMsgSkip(bool ASkip) override { MsgSkip = ASkip; }

    TSettings FSettings;
    int Closes = 0;
    int Opens = 0;
    int Shots = 0;
    int MotionTriggers = 0;
    bool FirstFrame = false;
    bool MovieFirstFrame = false;
    bool MustSave = false;
    bool MustSaveAsJPG = false;
    QImage Kept;
    bool KeptAsJPG = false;
    int Keeps = 0;
    bool MsgSkip = false;
};

// A wall clock the test moves.
class TManualClock : public brxTCamClock
{
public:
    double Now() const override { return FNow.load(); }
    std::chrono::nanoseconds Monotonic() const override
    {
        // Now() counts days, and a day has 86400e9 nanoseconds. Both clocks come from one value
        // and so advance together; the start of 45000.5 days gives about 3.9e18, which fits 64
        // bits.
        return std::chrono::nanoseconds(qint64(FNow.load() * 86400e9));
    }
    // Loads and stores in two steps, so only one thread may advance the clock, while others may
    // read it. 43200 seconds add 0.5.
    void AdvanceSeconds(double ASeconds) { FNow = FNow.load() + ASeconds / 86400; }

private:
    std::atomic<double> FNow{45000.5};
};

// A hand-made live-view frame: AImage as its JPEG, on a 6000 x 4000 sensor, the AF frame
// 96 x 64 JPEG pixels at AAFCentre, 30 minutes of live view left.
brxTCamLiveViewImage HandMadeFrame(const QImage &AImage, QPoint AAFCentre = {480, 320});
// JPEG loses some detail even at 95, so colours decoded from it need a tolerance when compared.
QByteArray JpegOf(const QImage &AImage, int AQuality = 95);

} // namespace vtest
