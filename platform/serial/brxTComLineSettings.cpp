/*
 * Turns the setting names of a serial port into typed values and lists the names on offer. Both
 * directions read the same constant tables through two small templates, so a listed name can
 * always be looked up again. A lookup never fails: a name that is not found yields a fallback, and
 * the caller is not told.
 */
#include "platform/serial/brxTComLineSettings.h"

#include <span>

namespace {

template <typename T> struct TName
{
    const char *FName;
    T FValue;
};

// The order here is the order BaudRateNames returns. "Custom" and "9600" both give 9600, so a rate
// cannot be turned back into the name it came from.
constexpr TName<qint32> BaudRates[] = {
    {"Custom", brxTComLineSettings::CustomBaudRate},
    {"110", 110},         {"300", 300},         {"600", 600},         {"1200", 1200},
    {"2400", 2400},       {"4800", 4800},       {"9600", 9600},       {"14400", 14400},
    {"19200", 19200},     {"38400", 38400},     {"56000", 56000},     {"57600", 57600},
    {"115200", 115200},   {"128000", 128000},   {"153600", 153600},   {"230400", 230400},
    {"250000", 250000},   {"256000", 256000},   {"460800", 460800},   {"500000", 500000},
    {"512000", 512000},   {"600000", 600000},   {"750000", 750000},   {"921600", 921600},
    {"1000000", 1000000}, {"1500000", 1500000}, {"2000000", 2000000}, {"3000000", 3000000},
};

constexpr TName<QSerialPort::DataBits> DataBits[] = {
    {"5", QSerialPort::Data5},
    {"6", QSerialPort::Data6},
    {"7", QSerialPort::Data7},
    {"8", QSerialPort::Data8},
};

constexpr TName<QSerialPort::Parity> Parities[] = {
    {"None", QSerialPort::NoParity},   {"Odd", QSerialPort::OddParity},     {"Even", QSerialPort::EvenParity},
    {"Mark", QSerialPort::MarkParity}, {"Space", QSerialPort::SpaceParity},
};

// "1.5" is kept as such here; brxTComPort::ApplySettings puts one stop bit in its place.
constexpr TName<QSerialPort::StopBits> StopBits[] = {
    {"1", QSerialPort::OneStop},
    {"1.5", QSerialPort::OneAndHalfStop},
    {"2", QSerialPort::TwoStop},
};

constexpr TName<brxTComFlowControl> FlowControls[] = {
    {"Hardware", brxTComFlowControl::Hardware},
    {"Software", brxTComFlowControl::Software},
    {"None", brxTComFlowControl::None},
    {"Custom", brxTComFlowControl::Custom},
};

// Outer spaces and letter case do not matter: " even " finds "Even". Otherwise the whole name must
// match, so "9600 baud" or an empty name gives ADefault.
template <typename T> T Lookup(std::span<const TName<T>> AList, const QString &AName, T ADefault)
{
    const QString name = AName.trimmed();
    for (const TName<T> &entry : AList) {
        if (name.compare(QLatin1String(entry.FName), Qt::CaseInsensitive) == 0)
            return entry.FValue;
    }
    return ADefault;
}

template <typename T> QStringList Names(std::span<const TName<T>> AList)
{
    QStringList names;
    for (const TName<T> &entry : AList)
        names << QLatin1String(entry.FName);
    return names;
}

} // namespace

brxTComLineSettings brxTComLineSettings::FromNames(const QString &ABaudRate, const QString &ADataBits,
                                                   const QString &AParity, const QString &AStopBits,
                                                   const QString &AFlowControl)
{
    brxTComLineSettings settings;
    // T is spelled out because it cannot be deduced from an array passed as a span. The fallbacks
    // equal the field defaults in the header; keep the two in step.
    settings.FBaudRate = Lookup<qint32>(BaudRates, ABaudRate, 9600);
    settings.FDataBits = Lookup<QSerialPort::DataBits>(DataBits, ADataBits, QSerialPort::Data8);
    settings.FParity = Lookup<QSerialPort::Parity>(Parities, AParity, QSerialPort::NoParity);
    settings.FStopBits = Lookup<QSerialPort::StopBits>(StopBits, AStopBits, QSerialPort::OneStop);
    // An unknown name gives Custom, not None: neither has a handshake, but Custom also makes the
    // port set DTR on and RTS off.
    settings.FFlowControl = Lookup<brxTComFlowControl>(FlowControls, AFlowControl, brxTComFlowControl::Custom);
    return settings;
}

QStringList brxTComLineSettings::BaudRateNames()
{
    return Names<qint32>(BaudRates);
}

QStringList brxTComLineSettings::DataBitsNames()
{
    return Names<QSerialPort::DataBits>(DataBits);
}

QStringList brxTComLineSettings::ParityNames()
{
    return Names<QSerialPort::Parity>(Parities);
}

QStringList brxTComLineSettings::StopBitsNames()
{
    return Names<QSerialPort::StopBits>(StopBits);
}

QStringList brxTComLineSettings::FlowControlNames()
{
    return Names<brxTComFlowControl>(FlowControls);
}
