/*
 * Checks the translation between the names of serial line settings and their values. FromNames
 * turns five texts into one settings object, and the table pairs such texts with the expected baud
 * rate, data bits, parity, stop bits and flow control. The second test pins the lists of names,
 * including their order.
 */
#include "platform/serial/brxTComLineSettings.h"

#include <gtest/gtest.h>

namespace {

// Five names as a user or a settings file might give them, then the value each must turn into.
struct NamesCase
{
    const char *baud, *dataBits, *parity, *stopBits, *flow;
    qint32 expectedBaud;
    QSerialPort::DataBits expectedDataBits;
    QSerialPort::Parity expectedParity;
    QSerialPort::StopBits expectedStopBits;
    brxTComFlowControl expectedFlow;
};

// Each name is looked up without letter case; a name the list lacks gives its default.
const NamesCase Cases[] = {
    {"", "", "", "", "", 9600, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop,
     brxTComFlowControl::Custom},
    {"115200", "7", "Even", "2", "Hardware", 115200, QSerialPort::Data7, QSerialPort::EvenParity,
     QSerialPort::TwoStop, brxTComFlowControl::Hardware},
    {" 3000000 ", "5", "space", "1.5", "software", 3000000, QSerialPort::Data5, QSerialPort::SpaceParity,
     QSerialPort::OneAndHalfStop, brxTComFlowControl::Software},
    {"custom", "6", "MARK", "1", "NONE", brxTComLineSettings::CustomBaudRate, QSerialPort::Data6,
     QSerialPort::MarkParity, QSerialPort::OneStop, brxTComFlowControl::None},
    {"9601", "9", "Evenish", "3", "XON", 9600, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop,
     brxTComFlowControl::Custom},
};

// The last row holds near misses: 9601 is not rounded to a listed rate, "Evenish" does not match
// by its beginning, and "XON" is not taken for software flow control. The row with " 3000000 "
// shows that blanks around a number are ignored.
TEST(brxTComLineSettings, NamesAreLookedUpWithoutCaseAndUnknownOnesGiveTheDefaults)
{
    for (const NamesCase &c : Cases) {
        // Starts from a std::string, since two plain character pointers cannot be added.
        SCOPED_TRACE(std::string(c.baud) + "/" + c.dataBits + "/" + c.parity + "/" + c.stopBits + "/" + c.flow);
        const brxTComLineSettings settings =
            brxTComLineSettings::FromNames(QLatin1String(c.baud), QLatin1String(c.dataBits), QLatin1String(c.parity),
                                           QLatin1String(c.stopBits), QLatin1String(c.flow));
        // EXPECT throughout, so one row reports all the settings that differ.
        EXPECT_EQ(settings.FBaudRate, c.expectedBaud);
        EXPECT_EQ(settings.FDataBits, c.expectedDataBits);
        EXPECT_EQ(settings.FParity, c.expectedParity);
        EXPECT_EQ(settings.FStopBits, c.expectedStopBits);
        EXPECT_EQ(settings.FFlowControl, c.expectedFlow);
    }
}

// The order is part of the contract: "Custom" comes first among the baud rates but last among the
// flow controls.
TEST(brxTComLineSettings, ListsKeepThePortsOrder)
{
    const QStringList baud = brxTComLineSettings::BaudRateNames();
    // Stops the test on a wrong size, because first() and last() need a list that is not empty.
    ASSERT_EQ(baud.size(), 29);
    EXPECT_EQ(baud.first(), QStringLiteral("Custom"));
    EXPECT_EQ(baud.last(), QStringLiteral("3000000"));
    EXPECT_EQ(brxTComLineSettings::DataBitsNames(), QStringList({"5", "6", "7", "8"}));
    EXPECT_EQ(brxTComLineSettings::ParityNames(), QStringList({"None", "Odd", "Even", "Mark", "Space"}));
    EXPECT_EQ(brxTComLineSettings::StopBitsNames(), QStringList({"1", "1.5", "2"}));
    EXPECT_EQ(brxTComLineSettings::FlowControlNames(), QStringList({"Hardware", "Software", "None", "Custom"}));
}

} // namespace
