#include "platform/serial/brxTComPort.h"

namespace {

// How much the port may hold before it stops reading from the device; every readyRead
// empties it, so this only bounds a burst that arrives faster than it is handed on.
constexpr qint64 ReadBufferSize = 16 * brxTComPort::ReadChunk;

QSerialPort::FlowControl QtFlowControl(brxTComFlowControl AFlow)
{
    switch (AFlow) {
    case brxTComFlowControl::Hardware: return QSerialPort::HardwareControl;
    case brxTComFlowControl::Software: return QSerialPort::SoftwareControl;
    case brxTComFlowControl::None:
    case brxTComFlowControl::Custom: break;
    }
    return QSerialPort::NoFlowControl;
}

} // namespace

brxTComPort::brxTComPort(QObject *AOwner) : QObject(AOwner), FPort(new QSerialPort(this))
{
    FPort->setReadBufferSize(ReadBufferSize);
    connect(FPort, &QSerialPort::readyRead, this, &brxTComPort::ReadAvailable);
    connect(FPort, &QSerialPort::errorOccurred, this, &brxTComPort::PortError);
}

brxTComPort::~brxTComPort()
{
    // No AfterClose from a port that goes away with its owner.
    const QSignalBlocker blocker(this);
    Close();
}

bool brxTComPort::Connected() const
{
    return FPort->isOpen();
}

bool brxTComPort::Open()
{
    Close();
    FLastError.clear();
    FPort->setPortName(FPortName);
    FOpening = true;
    const bool opened = !FPortName.trimmed().isEmpty() && FPort->open(QIODevice::ReadWrite) && ApplySettings();
    FOpening = false;
    if (!opened) {
        FLastError = FPortName.trimmed().isEmpty() ? QStringLiteral("No port is named.") : FPort->errorString();
        if (FPort->isOpen())
            FPort->close();
        FPort->clearError();
        return false;
    }
    Q_EMIT AfterOpen();
    return true;
}

bool brxTComPort::ApplySettings()
{
    // Termios has no 1.5 stop bits; a receiver reads one stop bit whatever the sender sends.
    const QSerialPort::StopBits stopBits =
        FLineSettings.FStopBits == QSerialPort::OneAndHalfStop ? QSerialPort::OneStop : FLineSettings.FStopBits;
    if (!FPort->setBaudRate(FLineSettings.FBaudRate) || !FPort->setDataBits(FLineSettings.FDataBits) ||
        !FPort->setParity(FLineSettings.FParity) || !FPort->setStopBits(stopBits) ||
        !FPort->setFlowControl(QtFlowControl(FLineSettings.FFlowControl)))
        return false;
    if (FLineSettings.FFlowControl == brxTComFlowControl::Custom) {
        // The modem lines are best effort: a device without them still delivers its data.
        const auto lineSet = [this](bool AResult) {
            if (!AResult && FPort->error() == QSerialPort::UnsupportedOperationError)
                FPort->clearError();
            return AResult || FPort->error() == QSerialPort::NoError;
        };
        if (!lineSet(FPort->setDataTerminalReady(true)) || !lineSet(FPort->setRequestToSend(false)))
            return false;
    }
    return true;
}

void brxTComPort::Close()
{
    if (!FPort->isOpen())
        return;
    FPort->close();
    FPort->clearError();
    Q_EMIT AfterClose();
}

void brxTComPort::ReadAvailable()
{
    while (FPort->isOpen() && FPort->bytesAvailable() > 0) {
        QByteArray data = FPort->read(ReadChunk);
        data.replace('\0', QByteArray());
        if (!data.isEmpty())
            Q_EMIT RxData(data);
    }
}

void brxTComPort::PortError(QSerialPort::SerialPortError AError)
{
    // Failures while opening are Open's to report; a pseudo-terminal refuses the modem lines.
    if (FOpening || AError == QSerialPort::NoError || AError == QSerialPort::UnsupportedOperationError)
        return;
    const QString message = FPort->errorString();
    FPort->clearError();
    Q_EMIT Exception(message);
    if (AError == QSerialPort::ResourceError)
        Close(); // the device went away
}
