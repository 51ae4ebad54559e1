#pragma once

#include "platform/serial/brxTComLineSettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

// A serial port as the program uses it: a port name and line settings, opened and closed,
// and what it receives handed on in bounded pieces with the NUL characters taken out.
// Its events arrive on the thread that owns it (the main thread).
//
// Setting DTR or RTS fails on a pseudo-terminal (and on some adapters) although the port
// works: that failure is not fatal. Any other failure while opening is; a failure of an
// open port is reported as an exception, and a port that went away is closed.
class brxTComPort : public QObject
{
    Q_OBJECT

public:
    // The most that one read takes from the port, and so the largest piece handed on.
    static constexpr qint64 ReadChunk = 4096;

    explicit brxTComPort(QObject *AOwner = nullptr);
    ~brxTComPort() override;

    // The device ("/dev/ttyUSB0", "ttyUSB0" or a pseudo-terminal's path).
    QString Port() const { return FPortName; }
    void SetPort(const QString &APort) { FPortName = APort; }
    const brxTComLineSettings &LineSettings() const { return FLineSettings; }
    void SetLineSettings(const brxTComLineSettings &ASettings) { FLineSettings = ASettings; }

    // Opens (again) with the current settings; false with LastError() when it could not.
    bool Open();
    void Close();
    bool Connected() const;
    QString LastError() const { return FLastError; }

Q_SIGNALS:
    void AfterOpen();
    void AfterClose();
    // A failure of the open port, with the system's message.
    void Exception(const QString &AMessage);
    // Received bytes, NUL characters removed; never empty, at most ReadChunk bytes.
    void RxData(const QByteArray &AData);

private:
    bool ApplySettings();
    void ReadAvailable();
    void PortError(QSerialPort::SerialPortError AError);

    QSerialPort *FPort; // owned through this object
    QString FPortName;
    brxTComLineSettings FLineSettings;
    QString FLastError;
    bool FOpening = false;
};
