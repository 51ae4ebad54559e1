#pragma once

#include <QByteArray>
#include <QString>

namespace vtest {

// The microphone of the tests: a FIFO that the private sound server of scripts/run-tests.sh
// reads as a capture device (16 kHz, signed 16-bit mono). Tests write audio into it; the
// sound server hands it to whoever captures from that device.
class AudioPipe
{
public:
    static constexpr int Rate = 16000;

    AudioPipe();
    ~AudioPipe();
    AudioPipe(const AudioPipe &) = delete;
    AudioPipe &operator=(const AudioPipe &) = delete;

    // False when no test sound server runs (the reason is in Error()).
    bool Ready() const { return FFd >= 0; }
    QString Error() const { return FError; }
    // The description under which the device is listed.
    static QString DeviceDescription();

    // A sine tone of the given length, peak amplitude (0..32767) and frequency.
    static QByteArray Tone(int AMs, int AAmplitude, int AHz = 440);
    static QByteArray Silence(int AMs) { return Tone(AMs, 0); }
    // Speech spoken by espeak-ng, converted to the pipe's format, with quiet noise around
    // it (the recogniser needs some background to find where speech starts and ends);
    // empty when it cannot be made.
    static QByteArray Spoken(const QString &AText);
    // Quiet background noise.
    static QByteArray Noise(int AMs, int AAmplitude = 60);

    // Writes all bytes (blocks while the pipe is full); false on an error.
    bool Write(const QByteArray &ASamples);

private:
    int FFd = -1;
    QString FError;
};

} // namespace vtest
