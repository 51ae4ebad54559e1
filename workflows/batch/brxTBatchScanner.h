#pragma once

#include <QObject>
#include <QString>

class TSettings;
class brxTBatchHost;
class brxTComDataPacket;
class brxTComPort;

// The barcode scanner on a serial port (ComPortBatch) and its packet framer
// (ComDataPacketBatch): a scanned BatchID arrives between "!" and "@". Each packet is
// handed on as a BatchID; while the preferences window is open, its scanner log shows
// what happens, newest line at the top.
class brxTBatchScanner : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *StartText = "!";
    static constexpr const char *StopText = "@";

    brxTBatchScanner(TSettings &ASettings, brxTBatchHost &AHost, QObject *AOwner = nullptr);
    ~brxTBatchScanner() override;

    // Opens the port named by the settings with their line settings; a port that does not
    // open is reported ("Scanner" / "Unable to open com port.") and false returned.
    bool StartScanner();
    void StopScanner();
    bool Running() const;

    brxTComPort &ComPortBatch() const { return *FPort; }
    brxTComDataPacket &ComDataPacketBatch() const { return *FPacket; }

Q_SIGNALS:
    // A scanned BatchID, after it was logged.
    void BatchIDScanned(const QString &ABatchID);

private:
    void Log(const QString &AWord, const QString &AText = QString());
    void AfterOpen();
    void AfterClose();
    void PortException(const QString &AMessage);
    void PacketReceived(const QString &AText);
    void Discarded(const QString &AText);

    TSettings &FSettings;
    brxTBatchHost &FHost;
    brxTComPort *FPort;          // owned through this object
    brxTComDataPacket *FPacket;  // owned through this object
};
