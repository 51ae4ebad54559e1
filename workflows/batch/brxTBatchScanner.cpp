/*
 * Opens a serial port with the line settings kept in the program settings and turns the framed
 * text arriving on it into batch ids. The port feeds the packet framer; an accepted packet is
 * logged and then emitted as BatchIDScanned, while discarded text goes no further than the log.
 * Port events end in the same log, which is written only while the host says the preferences
 * window is open.
 */
#include "workflows/batch/brxTBatchScanner.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/settings/TSettings.h"
#include "platform/serial/brxTComDataPacket.h"
#include "platform/serial/brxTComPort.h"
#include "workflows/batch/brxTBatchHost.h"

brxTBatchScanner::brxTBatchScanner(TSettings &ASettings, brxTBatchHost &AHost, QObject *AOwner)
    : QObject(AOwner), FSettings(ASettings), FHost(AHost), FPort(new brxTComPort(this)),
      FPacket(new brxTComDataPacket(QLatin1String(StartText), QLatin1String(StopText), this))
{
    FPort->setObjectName(QStringLiteral("ComPortBatch"));
    FPacket->setObjectName(QStringLiteral("ComDataPacketBatch"));
    FPacket->SetComPort(FPort);
    connect(FPort, &brxTComPort::AfterOpen, this, &brxTBatchScanner::AfterOpen);
    connect(FPort, &brxTComPort::AfterClose, this, &brxTBatchScanner::AfterClose);
    connect(FPort, &brxTComPort::Exception, this, &brxTBatchScanner::PortException);
    connect(FPacket, &brxTComDataPacket::Packet, this, &brxTBatchScanner::PacketReceived);
    connect(FPacket, &brxTComDataPacket::Discard, this, &brxTBatchScanner::Discarded);
}

brxTBatchScanner::~brxTBatchScanner()
{
    // Nothing is logged by a scanner that goes away with its window.
    disconnect(FPort, nullptr, this, nullptr);
}

bool brxTBatchScanner::Running() const
{
    return FPort->Connected();
}

bool brxTBatchScanner::StartScanner()
{
    // The settings are read at each start, so a changed port or baud rate needs a stop and a new
    // start to take effect.
    FPort->SetPort(FSettings.FBarcodeScannerPort);
    FPort->SetLineSettings(brxTComLineSettings::FromNames(
        FSettings.FBarcodeScannerBaud, FSettings.FBarcodeScannerDataBits, FSettings.FBarcodeScannerParity,
        FSettings.FBarcodeScannerStopBits, FSettings.FBarcodeScannerFlow));
    // Text left over from an earlier run must not be joined to the first new scan.
    FPacket->ResetBuffer();
    if (FPort->Open())
        return true;
    DlgShowMessage({TranslateText(QStringLiteral("Scanner")), TranslateText(QStringLiteral("Unable to open com port."))});
    if (FHost.PreferencesOpen())
        FHost.UncheckScannerEnabled();
    return false;
}

void brxTBatchScanner::StopScanner()
{
    FPort->Close();
}

// The fixed words are translated, never the scanned or received text: translating that
// would collect every scan into the translation database.
void brxTBatchScanner::Log(const QString &AWord, const QString &AText)
{
    if (FHost.PreferencesOpen())
        FHost.InsertScannerLogLine(TranslateText(AWord) + AText);
}

void brxTBatchScanner::AfterOpen()
{
    // Log makes the same check; returning early also avoids asking about existing lines when no
    // window is there to show them.
    if (!FHost.PreferencesOpen())
        return;
    // New lines go in at the top, so the rule logged first ends up beneath "Connected" and divides
    // this session from the one before. An empty log needs no divider.
    if (FHost.ScannerLogHasLines())
        Log(QStringLiteral("---------------"));
    Log(QStringLiteral("Connected"));
    Log(QStringLiteral("Scan a barcode..."));
}

void brxTBatchScanner::AfterClose()
{
    Log(QStringLiteral("Disconnected"));
}

void brxTBatchScanner::PortException(const QString &AMessage)
{
    if (!FHost.PreferencesOpen())
        return;
    Log(QStringLiteral("EXCEPTION:"), AMessage);
    FHost.UncheckScannerEnabled();
}

void brxTBatchScanner::PacketReceived(const QString &AText)
{
    Log(QStringLiteral("ACCEPTED:"), AText);
    Q_EMIT BatchIDScanned(AText);
}

void brxTBatchScanner::Discarded(const QString &AText)
{
    Log(QStringLiteral("REJECTED:"), AText);
}
