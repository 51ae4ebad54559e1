#pragma once

#include "foundation/widgets/TsPanel.h"

#include <QColor>
#include <QString>
#include <QTimer>

#include <memory>

class QAudioOutput;
class QHBoxLayout;
class QLabel;
class QMediaPlayer;
class QVideoWidget;
class TsButton;
class TsTrackBar;

// The image view's movie player: the picture of a movie file above a playback bar with
// "<<" (start), "<" (a frame back), ">" (a frame on), ">>" (end), "Play", "Stop", a scrubber
// over the movie's frames and the time played of the whole ("00:03 / 01:12"). The player is
// made on first use and freed again for still images; it is made only when a movie
// backend exists (brxTMediaBackend), since Qt Multimedia ends the program otherwise.
//
// While the movie plays, "Stop" is the only control enabled; while it stands, all but "Stop".
// The scrubber timer follows the position every 100 ms; moving the scrubber moves the movie.
class brxTMoviePanel : public TsPanel
{
    Q_OBJECT

public:
    enum TMovieButton
    {
        mbStart,
        mbBack,
        mbForward,
        mbEnd,
        mbPlay,
        mbStop,
        mbCount
    };

    static constexpr int BarHeight = 34;
    static constexpr int TimeLabelWidth = 76;
    static constexpr int ControlFontSize = 10;
    static constexpr int ScrubberIntervalMs = 100;
    // What a movie that does not tell its frame rate is stepped by.
    static constexpr double DefaultFrameRate = 25;

    explicit brxTMoviePanel(QWidget *AParent = nullptr);
    ~brxTMoviePanel() override;

    // Makes the player when there is none; false when no movie backend is installed.
    bool CreatePlayer();
    // Stops a loaded movie and frees the player.
    void FreePlayer();
    QMediaPlayer *Player() const { return FPlayer.get(); }
    QVideoWidget *Video() const { return FVideo; }
    // Opens a movie in the player (which must exist); Loaded or LoadFailed follows.
    void Open(const QString &AFullPath);

    void SetBackground(const QColor &AColor);
    TsPanel *PlaybackBar() const { return FPlaybackBar; }
    TsButton *Button(TMovieButton AButton) const { return FButtons[AButton]; }
    TsTrackBar *Scrubber() const { return FScrubber; }
    QLabel *TimeLabel() const { return FTimeLabel; }
    QTimer &ScrubberTimer() { return FScrubberTimer; }
    double FrameRate() const { return FQTFrameRate; }
    // Scales the bar, its buttons and fonts from 96 pixels per inch (never smaller).
    void AdjustScale(int APixelsPerInch);

    // "mm:ss / mm:ss" of a position and a duration in milliseconds (at least two digits each).
    static QString TimeText(qint64 APositionMs, qint64 ADurationMs);

    // The scrubber timer's work: the scrubber and the time label follow the movie.
    void ScrubberTimerTimer();

Q_SIGNALS:
    // The movie is ready: its frame rate and length are known, the scrubber set up and the
    // bar shown.
    void Loaded();
    void LoadFailed(const QString &AError);

private:
    void StatusChanged();
    void PlayingChanged();
    void ScrubberMoved(int AValue);
    void Step(int AFrames);
    void SeekTo(qint64 APositionMs);

    std::unique_ptr<QMediaPlayer> FPlayer;
    std::unique_ptr<QAudioOutput> FAudio;
    QWidget *FScreen = nullptr;
    QVideoWidget *FVideo = nullptr;
    TsPanel *FPlaybackBar = nullptr;
    QHBoxLayout *FBarLayout = nullptr;
    TsButton *FButtons[mbCount] = {};
    TsTrackBar *FScrubber = nullptr;
    QLabel *FTimeLabel = nullptr;
    QTimer FScrubberTimer;
    double FQTFrameRate = DefaultFrameRate;
    bool FChangingScrubber = false;
    bool FLoadReported = false;
};
