// The barcode scanner over a socat pseudo-terminal pair: framed BatchIDs activate, stray
// text is rejected, the preferences' scanner log follows, and a missing port is reported.

#include "platform/serial/brxTComDataPacket.h"
#include "platform/serial/brxTComPort.h"
#include "tests/support/PtyPair.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/WaitFor.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"
#include "tests/workflows/batch/BatchFixture.h"
#include "workflows/batch/brxTBatchScanner.h"
#include "workflows/batch/brxTBatchShooting.h"

#include <gtest/gtest.h>

namespace {

// SetUp points the settings at the program's end of the pair and the tests write with FPair.Send,
// so text passes through the port, the framer and the activation. Starting the scanner is left to
// each test, which can still change the settings first.
class BatchScanner : public vtest::BatchFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FPair.Ready()) << FPair.Error().toStdString();
        // Lookups off: each scan becomes the batch id at once, no database involved.
        FSettings.FBatchDisableQuery = true;
        FSettings.FBarcodeScannerPort = FPair.ProgramEnd();
        FSettings.FBarcodeScannerBaud = QStringLiteral("9600");
        FSettings.FBarcodeScannerFlow = QStringLiteral("Custom");
    }

    // The host's log has its newest line first, so prepending brings the rejected pieces back into
    // the order they arrived. mid(9) cuts off REJECTED:, which is nine characters long.
    QStringList Rejected() const
    {
        QStringList rejected;
        for (const QString &line : FHost.FScannerLog) {
            if (line.startsWith(QStringLiteral("REJECTED:")))
                rejected.prepend(line.mid(9));
        }
        return rejected;
    }

    vtest::PtyPair FPair;
};

TEST_F(BatchScanner, FramedBatchIdsInOddChunksActivateAndStrayTextIsRejected)
{
    FHost.FPreferencesOpen = true;
    FHost.FScannerLog = {QStringLiteral("an earlier line")};
    ASSERT_TRUE(FShooting->Scanner().StartScanner());
    EXPECT_EQ(FHost.FScannerLog.mid(0, 3),
              QStringList({"Scan a barcode...", "Connected", "---------------"}));

    // The cuts fall inside both ids and inside the stray word between them, so a frame from ! to @
    // has to be put together over several reads: !SCN, -0 and 01@ make SCN-001.
    for (const QByteArray &chunk : {QByteArray("noise!SCN"), QByteArray("-0"), QByteArray("01@bet"),
                                    QByteArray("ween!SCN-002"), QByteArray("@tail")})
        ASSERT_TRUE(FPair.Send(chunk));
    // Stray text may be logged in several pieces, such as bet and ween, so the pieces are joined
    // before comparing. The tail follows the last id, so waiting for the two ids alone could end
    // too soon.
    ASSERT_TRUE(vtest::WaitFor([this] {
        return FHost.FEnteredHistory.size() == 2 && Rejected().join(QString()) == QLatin1String("noisebetweentail");
    }));
    EXPECT_EQ(FHost.FEnteredHistory, QStringList({"SCN-001", "SCN-002"}));
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("SCN-002"));
    EXPECT_TRUE(FHost.FScannerLog.contains(QStringLiteral("ACCEPTED:SCN-001")));
    EXPECT_TRUE(FHost.FScannerLog.contains(QStringLiteral("ACCEPTED:SCN-002")));
    EXPECT_FALSE(FHost.FFocus.has_value()) << "a scan is no click of the button";

    FShooting->Scanner().StopScanner();
    EXPECT_EQ(FHost.FScannerLog.first(), QStringLiteral("Disconnected"));
    EXPECT_FALSE(FShooting->Scanner().Running());
}

// A scan whose stop text was lost must not swallow the good scan after it: the broken one is
// dropped and logged as rejected, the next one activates.
TEST_F(BatchScanner, ScanWithoutEndIsRejectedAndTheNextScanActivates)
{
    FHost.FPreferencesOpen = true;
    ASSERT_TRUE(FShooting->Scanner().StartScanner());
    ASSERT_TRUE(FPair.Send("!SCN-0"));
    ASSERT_TRUE(FPair.Send("!SCN-002@"));
    ASSERT_TRUE(vtest::WaitFor([this] { return !FHost.FEnteredHistory.isEmpty(); }));
    EXPECT_EQ(FHost.FEnteredHistory, QStringList({"SCN-002"}));
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("SCN-002"));
    // The second ! ends the unfinished scan, which is logged with its own ! still in front; it
    // stands below the accepted line because it was logged earlier.
    EXPECT_EQ(FHost.FScannerLog.mid(0, 2), QStringList({"ACCEPTED:SCN-002", "REJECTED:!SCN-0"}));
    FShooting->Scanner().StopScanner();
}

TEST_F(BatchScanner, WithoutThePreferencesWindowNothingIsLoggedButScansStillActivate)
{
    ASSERT_TRUE(FShooting->Scanner().StartScanner());
    ASSERT_TRUE(FPair.Send("xx!ONLY@"));
    ASSERT_TRUE(vtest::WaitFor([this] { return !FHost.FEnteredHistory.isEmpty(); }));
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("ONLY"));
    FShooting->Scanner().StopScanner();
    // Checked after the stop, so that neither the stray xx nor the connect and disconnect lines
    // may have reached the log.
    EXPECT_TRUE(FHost.FScannerLog.isEmpty());
}

TEST_F(BatchScanner, AFloodWithoutStopTextStaysBounded)
{
    ASSERT_TRUE(FShooting->Scanner().StartScanner());
    brxTComDataPacket &framer = FShooting->Scanner().ComDataPacketBatch();
    qsizetype received = 0;
    int largest = 0;
    // The buffer is measured on each arrival, since a look at the end only would miss a peak in
    // between.
    QObject::connect(&FShooting->Scanner().ComPortBatch(), &brxTComPort::RxData, [&](const QByteArray &AData) {
        received += AData.size();
        largest = std::max(largest, framer.BufferedLength());
    });
    const QByteArray flood = "!" + QByteArray(128 * 1024, 'F');
    ASSERT_TRUE(FPair.Send(flood));
    // No id is expected here, so the byte count is the sign that the flood is through: 1 + 131072
    // bytes.
    ASSERT_TRUE(vtest::WaitFor([&] { return received >= flood.size(); }));
    EXPECT_LE(largest, framer.MaxBufferSize());
    EXPECT_TRUE(FHost.FEnteredHistory.isEmpty());
}

TEST_F(BatchScanner, AMissingPortIsReportedAndUnchecksThePreferencesBox)
{
    vtest::DialogServiceScope<vtest::AnsweringDialogService> dialogs;
    FSettings.FBarcodeScannerPort = QStringLiteral("/dev/vantorix-no-such-scanner");
    // Both passes raise a dialog, but the box is unchecked in the second one only, which makes two
    // requests and one uncheck.
    for (const bool preferencesOpen : {false, true}) {
        FHost.FPreferencesOpen = preferencesOpen;
        EXPECT_FALSE(FShooting->Scanner().StartScanner());
    }
    ASSERT_EQ(dialogs->Asked().size(), 2u);
    const auto &message = std::get<brxTMessageRequest>(dialogs->Asked()[0].FRequest);
    EXPECT_EQ(message.FLines, QStringList({"Scanner", "Unable to open com port."}));
    EXPECT_EQ(FHost.FScannerUnchecks, 1) << "only while the preferences window is open";
}

} // namespace
