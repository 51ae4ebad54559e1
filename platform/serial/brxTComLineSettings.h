#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>

// How the port paces the data: the three presets, or Custom, which keeps the line settings
// the program sets itself (DTR on, RTS off, no handshake).
enum class brxTComFlowControl
{
    Hardware,
    Software,
    None,
    Custom
};

// The line settings of a serial port, chosen by the names the settings store: each name
// is looked up without regard to letter case in the port's own list of names, and a name
// the list lacks gives that list's default.
struct brxTComLineSettings
{
    // The rate "Custom" stands for: the port's own custom rate, which nothing changes.
    static constexpr qint32 CustomBaudRate = 9600;

    qint32 FBaudRate = 9600;
    QSerialPort::DataBits FDataBits = QSerialPort::Data8;
    QSerialPort::Parity FParity = QSerialPort::NoParity;
    QSerialPort::StopBits FStopBits = QSerialPort::OneStop;
    brxTComFlowControl FFlowControl = brxTComFlowControl::Custom;

    static brxTComLineSettings FromNames(const QString &ABaudRate, const QString &ADataBits, const QString &AParity,
                                         const QString &AStopBits, const QString &AFlowControl);

    // The names of each list, in the port's order.
    static QStringList BaudRateNames();
    static QStringList DataBitsNames();
    static QStringList ParityNames();
    static QStringList StopBitsNames();
    static QStringList FlowControlNames();

    bool operator==(const brxTComLineSettings &) const = default;
};
