/*
 * Builds sample images in memory for the metadata tests and reads files back through exiftool.
 * PlainJpeg supplies the pixels; CameraJpeg has exiv2 add camera data to them through
 * WithMetadata, while NikonJpeg splices in an APP1 segment assembled from TiffIfd directories.
 * CanonRaw lays out its bytes directly and holds no picture. ExiftoolTags builds on Exiftool and
 * turns its JSON into an ordered list. Trouble with the external program or the JPEG encoder is
 * recorded as a failure of the running test, not thrown.
 */
#include "tests/catalogue/metadata/CaptureSamples.h"

#include "catalogue/metadata/brxTExiv2.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

namespace vtest {

namespace {

constexpr quint16 TagMake = 0x010F;
constexpr quint16 TagModel = 0x0110;
constexpr quint16 TagExifIfd = 0x8769;
constexpr quint16 TagMakerNote = 0x927C;

// AOffset is the place of the note inside the EXIF TIFF block. The first two layouts add it to
// their value offsets, so a note moved after this call would point at the wrong bytes; NikonTiff
// ignores it. The lengths 8 and 10 are passed because the headers contain NUL bytes, where a plain
// literal would end.
QByteArray NoteBytes(NikonNoteLayout ALayout, const TiffIfd &ANote, quint32 AOffset)
{
    switch (ALayout) {
    case NikonNoteLayout::Headerless:
        return ANote.Bytes(AOffset, TiffIfd::TOrder::Little);
    case NikonNoteLayout::NikonHeader: {
        const QByteArray header("Nikon\0\1\0", 8);
        return header + ANote.Bytes(AOffset + quint32(header.size()), TiffIfd::TOrder::Little);
    }
    case NikonNoteLayout::NikonTiff:
        // Offsets count from the note's own TIFF header, whose first directory follows it.
        return QByteArray("Nikon\0\2\x10\0\0", 10) + TiffIfd::Header(TiffIfd::TOrder::Big) +
               ANote.Bytes(8, TiffIfd::TOrder::Big);
    }
    return {};
}

} // namespace

QByteArray PlainJpeg()
{
    QImage image(96, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(40, 90, 160));
    painter.fillRect(QRect(20, 10, 40, 30), QColor(230, 180, 40));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 90));
    return jpeg;
}

QByteArray NikonJpeg(NikonNoteLayout ALayout, const QByteArray &AMake, const QByteArray &AModel,
                     const TiffIfd &ANote)
{
    constexpr auto order = TiffIfd::TOrder::Little;
    const QByteArray header = TiffIfd::Header(order);
    TiffIfd ifd0;
    // The EXIF pointer goes in as 0 first so that Size counts its entry; setting it again changes
    // the value but not the size. With make "NIKON" and model "E990", IFD0 takes 42 + 6 + 6 = 54
    // bytes, so the EXIF directory lands at 8 + 54 = 62.
    ifd0.Ascii(TagMake, AMake).Ascii(TagModel, AModel).Long(TagExifIfd, 0);
    const quint32 exifOffset = quint32(header.size() + ifd0.Size());
    ifd0.Long(TagExifIfd, exifOffset);

    // The note's size does not depend on its place, so a stand-in of that size finds it.
    const qsizetype noteSize = NoteBytes(ALayout, ANote, 0).size();
    TiffIfd exif;
    // ValueOffset throws for values of up to four bytes, but even an empty note directory has 2 +
    // 4 = 6. As the only entry, the note begins 18 bytes into the EXIF directory: at 80 when that
    // stands at 62.
    exif.Undefined(TagMakerNote, QByteArray(noteSize, '\0'));
    exif.Undefined(TagMakerNote, NoteBytes(ALayout, ANote, exif.ValueOffset(TagMakerNote, exifOffset)));

    const QByteArray tiff =
        header + ifd0.Bytes(quint32(header.size()), order) + exif.Bytes(exifOffset, order);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The length is big-endian and counts its own two bytes but not the marker: a payload of 300
    // gives 302, written as 01 2E.
    app1.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    QByteArray jpeg = PlainJpeg();
    return jpeg.insert(2, app1 + payload); // right behind the start-of-image marker
}

QByteArray WithMetadata(const QByteArray &AJpeg, const std::function<void(Exiv2::Image &)> &AChange)
{
    brxTExiv2::TImage file = brxTExiv2::Open(AJpeg);
    // Loaded before the change, so that tags AChange leaves alone are written again.
    file->readMetadata();
    AChange(*file);
    file->writeMetadata();
    Exiv2::BasicIo &io = file->io();
    // Reading starts at the current position, hence the seek. The returned array copies the bytes
    // before the buffer is freed.
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf written = io.read(static_cast<long>(io.size()));
    return QByteArray(reinterpret_cast<const char *>(written.pData_), written.size_);
}

QByteArray CameraJpeg()
{
    return WithMetadata(PlainJpeg(), [](Exiv2::Image &AFile) {
        Exiv2::ExifData &exif = AFile.exifData();
        exif["Exif.Image.Make"] = "Canon";
        exif["Exif.Image.Model"] = "Canon EOS 5D Mark IV";
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 125);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(56, 10);
        exif["Exif.Canon.OwnerName"] = "Studio North";
        exif["Exif.Canon.FirmwareVersion"] = "Firmware Version 1.0.4";
    });
}

QByteArray CanonRaw()
{
    // TIFF header with the CR2 signature, then IFD0 with size, make and model.
    QByteArray raw(16, '\0');
    raw.replace(0, 4, QByteArray("II*\0", 4));
    qToLittleEndian<quint32>(16, raw.data() + 4);
    raw.replace(8, 4, QByteArray("CR\x02\0", 4));
    const QByteArray make("Canon\0", 6);
    const QByteArray model("Canon EOS R5\0", 13);
    const int entries = 4;
    // The directory starts at 16 and takes 2 + 4 * 12 + 4 = 54 bytes, so the make begins at 70 and
    // the model, 6 bytes on, at 76. The directory's last four bytes stay zero, which ends the
    // chain of directories.
    const int dataStart = 16 + 2 + entries * 12 + 4;
    QByteArray ifd(2 + entries * 12 + 4, '\0');
    qToLittleEndian<quint16>(entries, ifd.data());
    const auto entry = [&ifd](int AIndex, quint16 ATag, quint16 AType, quint32 ACount, quint32 AValue) {
        char *p = ifd.data() + 2 + AIndex * 12;
        qToLittleEndian<quint16>(ATag, p);
        qToLittleEndian<quint16>(AType, p + 2);
        qToLittleEndian<quint32>(ACount, p + 4);
        qToLittleEndian<quint32>(AValue, p + 8);
    };
    // Entries stand in ascending tag order, as TIFF asks. Written as a little-endian 32-bit
    // number, a SHORT has its two bytes at the front of the field, where readers look for them.
    entry(0, 0x0100, 3, 1, 8);
    entry(1, 0x0101, 3, 1, 8);
    entry(2, 0x010F, 2, make.size(), dataStart);
    entry(3, 0x0110, 2, model.size(), dataStart + make.size());
    return raw + ifd + make + model;
}

QByteArray Exiftool(const QStringList &AArguments)
{
    QProcess process;
    process.start(QStringLiteral("exiftool"), AArguments);
    // False means that the program did not start or took longer than 60 seconds. A nonzero exit
    // code is recorded below, but the output is still returned.
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "exiftool did not run: " << process.errorString().toStdString();
        return {};
    }
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QList<QPair<QString, QJsonValue>> ExiftoolTags(const QString &AFile, const QStringList &AGroups,
                                               const QStringList &AOptions)
{
    QStringList arguments = AOptions;
    arguments << QStringLiteral("-j") << QStringLiteral("-G1");
    for (const QString &group : AGroups)
        arguments << QStringLiteral("-") + group + QStringLiteral(":all");
    arguments << AFile;
    const QByteArray text = Exiftool(arguments);
    const QJsonArray files = QJsonDocument::fromJson(text).array();
    // Text that is not JSON parses to an empty array and ends here as well.
    if (files.size() != 1) {
        ADD_FAILURE() << "exiftool gave no result for " << AFile.toStdString();
        return {};
    }
    // JSON objects forget their order; exiftool prints tags in file order, so take it from the text.
    const QJsonObject tags = files.first().toObject();
    QList<QPair<QString, QJsonValue>> ordered;
    for (auto it = tags.begin(); it != tags.end(); ++it)
        if (it.key() != QLatin1String("SourceFile"))
            ordered.append({it.key(), it.value()});
    // The quotes and the colon are part of the search text, so a name cannot match inside a longer
    // one.
    std::sort(ordered.begin(), ordered.end(), [&text](const auto &AOne, const auto &ATwo) {
        return text.indexOf('"' + AOne.first.toUtf8() + "\":") <
               text.indexOf('"' + ATwo.first.toUtf8() + "\":");
    });
    return ordered;
}

} // namespace vtest
