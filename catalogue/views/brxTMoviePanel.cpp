/*
 * Builds the playback bar once and the player on demand, and keeps buttons, scrubber and time
 * label in step with the player. CreatePlayer must come before Open, which does nothing without a
 * player; the player's status signal then sets up the scrubber, shows the bar and starts the
 * timer. Buttons and scrubber all seek through SeekTo, while the timer carries the position back
 * to the scrubber. FChangingScrubber separates these two directions, so the panel's own updates do
 * not seek.
 */
#include "catalogue/views/brxTMoviePanel.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsTrackBar.h"
#include "platform/media/brxTMediaBackend.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <algorithm>
#include <cmath>

namespace {

struct TMovieButtonInfo
{
    const char *FCaption;
    const char *FName;
    int FWidth;
};

// Indexed by TMovieButton, so the rows must keep the order of that enum.
const TMovieButtonInfo MovieButtons[brxTMoviePanel::mbCount] = {
    {"<<", "btnMovieStart", 33}, {"<", "btnMovieBack", 33}, {">", "btnMovieForward", 33},
    {">>", "btnMovieEnd", 33},   {"Play", "btnMoviePlay", 40}, {"Stop", "btnMovieStop", 40},
};

// Drops the part of a second and has no hours: 3725000 ms is 3725 seconds and gives "62:05".
QString MinutesSeconds(qint64 AMs)
{
    const qint64 seconds = AMs / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void SetFontSize(QWidget *AWidget, int APointSize)
{
    QFont font = AWidget->font();
    font.setPointSize(APointSize);
    AWidget->setFont(font);
}

} // namespace

brxTMoviePanel::brxTMoviePanel(QWidget *AParent) : TsPanel(AParent)
{
    setObjectName(QStringLiteral("pnlMovie"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FScreen = new QWidget(this); // holds the picture once there is a player
    FScreen->setObjectName(QStringLiteral("pnlMovieScreen"));
    auto *screen = new QVBoxLayout(FScreen);
    screen->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FScreen, 1);

    FPlaybackBar = new TsPanel(this);
    FPlaybackBar->setObjectName(QStringLiteral("pnlMoviePlayback"));
    FPlaybackBar->setFixedHeight(BarHeight);
    FBarLayout = new QHBoxLayout(FPlaybackBar);
    FBarLayout->setContentsMargins(0, 0, 0, 0);
    FBarLayout->setSpacing(0);
    for (int i = 0; i < mbCount; ++i) {
        auto *button = new TsButton(QString::fromLatin1(MovieButtons[i].FCaption), FPlaybackBar);
        button->setObjectName(QString::fromLatin1(MovieButtons[i].FName));
        button->setFixedSize(MovieButtons[i].FWidth, BarHeight);
        SetFontSize(button, ControlFontSize);
        FBarLayout->addWidget(button);
        FButtons[i] = button;
    }
    FButtons[mbStop]->setEnabled(false);
    FScrubber = new TsTrackBar(FPlaybackBar);
    FScrubber->setObjectName(QStringLiteral("tbMovieScrubber"));
    FScrubber->setTickPosition(QSlider::NoTicks);
    FScrubber->setFocusPolicy(Qt::NoFocus);
    FBarLayout->addWidget(FScrubber, 1);
    FTimeLabel = new QLabel(TimeText(0, 0), FPlaybackBar);
    FTimeLabel->setObjectName(QStringLiteral("lblMovieTime"));
    FTimeLabel->setFixedWidth(TimeLabelWidth);
    FTimeLabel->setAlignment(Qt::AlignCenter);
    SetFontSize(FTimeLabel, ControlFontSize);
    FBarLayout->addWidget(FTimeLabel);
    layout->addWidget(FPlaybackBar);
    FPlaybackBar->hide();

    connect(FButtons[mbStart], &QAbstractButton::clicked, this, [this] { SeekTo(0); });
    connect(FButtons[mbBack], &QAbstractButton::clicked, this, [this] { Step(-1); });
    connect(FButtons[mbForward], &QAbstractButton::clicked, this, [this] { Step(1); });
    connect(FButtons[mbEnd], &QAbstractButton::clicked, this, [this] {
        if (FPlayer)
            SeekTo(FPlayer->duration());
    });
    connect(FButtons[mbPlay], &QAbstractButton::clicked, this, [this] {
        if (FPlayer) {
            FPlayer->setPlaybackRate(1.0);
            FPlayer->play();
        }
    });
    // Stop keeps the place, as a stopped movie on screen does.
    connect(FButtons[mbStop], &QAbstractButton::clicked, this, [this] {
        if (FPlayer)
            FPlayer->pause();
    });
    // valueChanged comes from setValue as well as from the user's moves, so ScrubberMoved has to
    // check FChangingScrubber.
    connect(FScrubber, &QSlider::valueChanged, this, &brxTMoviePanel::ScrubberMoved);
    FScrubberTimer.setInterval(ScrubberIntervalMs);
    connect(&FScrubberTimer, &QTimer::timeout, this, &brxTMoviePanel::ScrubberTimerTimer);
}

brxTMoviePanel::~brxTMoviePanel()
{
    // Frees the player while the panel is still whole, so none of its signals can reach members
    // already destroyed.
    FreePlayer();
}

bool brxTMoviePanel::CreatePlayer()
{
    if (FPlayer)
        return true;
    // Has to come before the first QMediaPlayer is built. On failure FPlayer stays null, and the
    // methods that use it return without doing anything.
    if (brxTMediaBackend::Select().isEmpty())
        return false;
    FPlayer = std::make_unique<QMediaPlayer>();
    FAudio = std::make_unique<QAudioOutput>();
    FPlayer->setAudioOutput(FAudio.get());
    FVideo = new QVideoWidget(FScreen);
    FVideo->setObjectName(QStringLiteral("vidMovie"));
    FVideo->setAutoFillBackground(true);
    // Takes over the panel's present palette, since SetBackground may have been called before
    // there was a video widget.
    FVideo->setPalette(palette());
    FScreen->layout()->addWidget(FVideo);
    FPlayer->setVideoOutput(FVideo);
    connect(FPlayer.get(), &QMediaPlayer::mediaStatusChanged, this, &brxTMoviePanel::StatusChanged);
    connect(FPlayer.get(), &QMediaPlayer::playbackStateChanged, this, &brxTMoviePanel::PlayingChanged);
    connect(FPlayer.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &AError) {
        FScrubberTimer.stop();
        Q_EMIT LoadFailed(AError);
    });
    return true;
}

void brxTMoviePanel::FreePlayer()
{
    FScrubberTimer.stop();
    if (!FPlayer)
        return;
    // Disconnected first, so that stopping does not call back into StatusChanged or PlayingChanged
    // during the teardown. The player then goes before the audio output and the video widget it
    // uses.
    FPlayer->disconnect(this);
    FPlayer->stop();
    FPlayer.reset();
    FAudio.reset();
    delete FVideo;
    FVideo = nullptr;
    FPlaybackBar->hide();
}

void brxTMoviePanel::Open(const QString &AFullPath)
{
    if (!FPlayer)
        return;
    // Cleared before the source is set, because setting it can change the media status at once and
    // the new movie must be reported again.
    FLoadReported = false;
    FPlayer->setSource(QUrl::fromLocalFile(AFullPath));
}

void brxTMoviePanel::SetBackground(const QColor &AColor)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AColor);
    setPalette(colours);
    if (FVideo)
        FVideo->setPalette(colours);
}

void brxTMoviePanel::AdjustScale(int APixelsPerInch)
{
    // Works from the base sizes, not the current ones, so repeated calls do not add up. A bar
    // height of 34 becomes 51 at 144 pixels per inch and stays 34 at 72.
    const auto scaled = [APixelsPerInch](int AValue) { return std::max(AValue, delphi::MulDiv(AValue, APixelsPerInch, 96)); };
    FPlaybackBar->setFixedHeight(scaled(BarHeight));
    for (int i = 0; i < mbCount; ++i) {
        FButtons[i]->setFixedSize(scaled(MovieButtons[i].FWidth), scaled(BarHeight));
        SetFontSize(FButtons[i], scaled(ControlFontSize));
    }
    FTimeLabel->setFixedWidth(scaled(TimeLabelWidth));
    SetFontSize(FTimeLabel, scaled(ControlFontSize));
}

QString brxTMoviePanel::TimeText(qint64 APositionMs, qint64 ADurationMs)
{
    return MinutesSeconds(APositionMs) + QStringLiteral(" / ") + MinutesSeconds(ADurationMs);
}

void brxTMoviePanel::StatusChanged()
{
    const QMediaPlayer::MediaStatus status = FPlayer->mediaStatus();
    if (status == QMediaPlayer::InvalidMedia) {
        Q_EMIT LoadFailed(FPlayer->errorString());
        return;
    }
    // A movie can pass through both loaded and buffered, and can reach buffered again later. The
    // flag lets only the first of these set up the controls and emit Loaded.
    if (FLoadReported || (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia))
        return;
    FLoadReported = true;
    const double rate = FPlayer->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    FQTFrameRate = rate > 0 ? rate : DefaultFrameRate;
    FPlaybackBar->show();
    // Held over both calls, since changing the range or the value could emit valueChanged and seek
    // the movie.
    FChangingScrubber = true;
    // The scrubber counts frames, not milliseconds: 10 seconds at 25 frames per second give a
    // maximum of 250.
    FScrubber->setMaximum(int(delphi::Trunc(FPlayer->duration() / 1000.0 * FQTFrameRate)));
    FScrubber->setValue(0);
    FChangingScrubber = false;
    FScrubber->setEnabled(true);
    PlayingChanged();
    FScrubberTimer.start();
    Q_EMIT Loaded();
}

void brxTMoviePanel::PlayingChanged()
{
    // Also called from StatusChanged, because a movie just loaded need not cause a change of the
    // playback state.
    const bool playing = FPlayer && FPlayer->playbackState() == QMediaPlayer::PlayingState;
    for (int i = 0; i < mbCount; ++i)
        FButtons[i]->setEnabled(i == mbStop ? playing : !playing);
    // Locked during playback, when the timer moves it; once the movie stands, the user may drag
    // it.
    FScrubber->setEnabled(!playing);
}

void brxTMoviePanel::ScrubberMoved(int AValue)
{
    // Turns a frame number back into a time: frame 50 at 25 frames per second is 2000 ms.
    if (!FChangingScrubber)
        SeekTo(delphi::Trunc(1000.0 * AValue / FQTFrameRate));
}

void brxTMoviePanel::Step(int AFrames)
{
    // One frame is 40 ms at 25 frames per second, and 33 ms after rounding at 30. SeekTo catches a
    // step past either end.
    if (FPlayer)
        SeekTo(FPlayer->position() + qint64(std::lround(AFrames * 1000.0 / FQTFrameRate)));
}

void brxTMoviePanel::SeekTo(qint64 APositionMs)
{
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs bounds in
    // order.
    if (FPlayer)
        FPlayer->setPosition(std::clamp<qint64>(APositionMs, 0, std::max<qint64>(0, FPlayer->duration())));
}

void brxTMoviePanel::ScrubberTimerTimer()
{
    if (!FPlayer)
        return;
    FScrubberTimer.stop(); // paused while it runs
    const qint64 position = FPlayer->position();
    FChangingScrubber = true;
    // Position 2000 ms at 25 frames per second puts the scrubber on frame 50. Without the flag
    // around this call, each tick would seek the movie to a rounded position.
    FScrubber->setValue(int(delphi::Trunc(position / 1000.0 * FQTFrameRate)));
    FChangingScrubber = false;
    FTimeLabel->setText(TimeText(position, FPlayer->duration()));
    FScrubberTimer.start();
}
