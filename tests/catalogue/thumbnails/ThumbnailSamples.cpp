/*
 * Builds test inputs in memory: a patterned picture, a JPEG carrying EXIF and IPTC, a simulated
 * raw file and an XMP sidecar. The JPEG builder encodes whatever picture it is handed and then
 * rewrites the bytes with metadata through Exiv2, while the raw builder takes its scene from the
 * simulator and gets just the size and shot data from the caller. Nothing is written to disk here;
 * callers store the returned bytes.
 */
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"

#include "camera/core/TThreadJpeg.h"
#include "catalogue/metadata/brxTExiv2.h"
#include "simulators/rig/SimRigCapture.h"

#include <QPainter>

#include <mutex>

namespace vtest {

QImage SamplePicture(QSize ASize)
{
    QImage image(ASize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The divisors stretch each gradient over the full range: in a 160-pixel row x = 159 gives
        // 255. max(1, ...) avoids a division by zero for a one-pixel side, and blue flips between
        // 60 and 180 in 16-pixel squares.
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / std::max(1, image.width() - 1),
                           y * 255 / std::max(1, image.height() - 1), ((x / 16 + y / 16) % 2) * 120 + 60);
    }
    QPainter painter(&image);
    painter.fillRect(0, 0, image.width(), image.height() / 8, QColor(10, 10, 10));
    painter.fillRect(0, image.height() / 3, image.width() / 6, image.height() / 3, QColor(250, 250, 250));
    return image;
}

QByteArray SampleJpeg(const QImage &APicture, const TSampleShot &AShot, int AQuality)
{
    TThreadJpeg jpeg;
    QByteArray plain;
    {
        const std::lock_guard lock(jpeg);
        jpeg.SetBitmap(APicture);
        plain = jpeg.SaveToData(AQuality);
    }
    brxTExiv2::TImage image = brxTExiv2::Open(plain);
    image->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = brxTExiv2::ToStd(AShot.FMake);
    exif["Exif.Image.Model"] = brxTExiv2::ToStd(AShot.FModel);
    exif["Exif.Image.Orientation"] = uint16_t(AShot.FOrientation);
    exif["Exif.Image.DateTime"] = brxTExiv2::ToStd(AShot.FDateTime);
    exif["Exif.Photo.FNumber"] = Exiv2::Rational(56, 10);
    exif["Exif.Photo.ExposureTime"] = Exiv2::Rational(1, 125);
    exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(200);
    Exiv2::IptcData iptc;
    if (!AShot.FCity.isEmpty())
        iptc["Iptc.Application2.City"] = brxTExiv2::ToStd(AShot.FCity);
    // Keywords are a repeated dataset: add appends one entry per word, where assigning by key
    // would overwrite the first.
    for (const QString &keyword : AShot.FKeywords) {
        Exiv2::StringValue value(brxTExiv2::ToStd(keyword));
        iptc.add(Exiv2::IptcKey("Iptc.Application2.Keywords"), &value);
    }
    image->setExifData(exif);
    image->setIptcData(iptc);
    image->writeMetadata();
    Exiv2::BasicIo &io = image->io();
    // Writing may leave the position elsewhere, so it goes back to the start before the whole
    // image is read.
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf bytes = io.read(long(io.size()));
    return QByteArray(reinterpret_cast<const char *>(bytes.pData_), bytes.size_);
}

QByteArray SampleRaw(bool ANef, QSize ASize, const TSampleShot &AShot)
{
    SimRigShotInfo shot;
    shot.FMake = AShot.FMake.toStdString();
    shot.FModel = AShot.FModel.toStdString();
    shot.FDateTime = AShot.FDateTime.toStdString();
    shot.FOrientation = std::uint16_t(AShot.FOrientation);
    shot.FWidth = ASize.width();
    shot.FHeight = ASize.height();
    const std::vector<std::uint8_t> raw =
        SimRigCapture::Raw(ANef ? SimRigCapture::RawKind::NEF : SimRigCapture::RawKind::CR2, SimRigView(),
                           shot, ASize.width(), ASize.height());
    return QByteArray(reinterpret_cast<const char *>(raw.data()), qsizetype(raw.size()));
}

QByteArray SampleSidecar(const QList<QPair<QString, QString>> &AElements)
{
    // Texts go in unescaped, so a caller can pass nested elements but must escape an ampersand
    // itself.
    QByteArray text =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF>\n  <rdf:Description rdf:about=\"\">\n";
    for (const auto &[tag, inner] : AElements)
        text += "   <" + tag.toUtf8() + ">" + inner.toUtf8() + "</" + tag.toUtf8() + ">\n";
    text += "  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n";
    return text;
}

} // namespace vtest
