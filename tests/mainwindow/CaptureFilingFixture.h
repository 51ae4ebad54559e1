#pragma once

#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A started program whose templates file into a temporary captures folder and whose
// unfiled captures go to a temporary fallback folder. Captures reach the real transfer
// handler with bytes the simulated camera renders.
class CaptureFilingFixture : public MainWindowFixture
{
protected:
    void SetUp() override;

    // The simulated camera's files of one shot.
    static const QByteArray &Jpeg();
    static const QByteArray &Cr2();
    static const QByteArray &Tiff();

    // Hands one downloaded file to the main window, as the camera controller does.
    void Deliver(const QString &AExtension, const QByteArray &ABytes);
    // Files below a folder (relative paths, sorted); the captures folder by default.
    static QStringList FilesBelow(const QString &AFolder);
    QStringList Filed() const { return FilesBelow(FCaptures.Path()); }
    // The live view as on with a kept frame (and its JPEG), saving asked for.
    void KeepLiveViewFrame();
    // "RAW + JPEG" or "JPEG" as the selected image type.
    void SetImageType(const QString &AText);

    vtest::TempFolder FCaptures;
    vtest::TempFolder FUnfiled;
};

// One tag as exiftool reads it from the file; empty when it has none.
QString ExifToolTag(const QString &ATag, const QString &AFile);
