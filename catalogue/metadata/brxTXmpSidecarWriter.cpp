#include "catalogue/metadata/brxTXmpSidecarWriter.h"

#include "catalogue/metadata/brxTExiv2.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

void Erase(Exiv2::XmpData &AXmp, const Exiv2::XmpKey &AKey)
{
    for (auto it = AXmp.findKey(AKey); it != AXmp.end(); it = AXmp.findKey(AKey))
        AXmp.erase(it);
}

QString RightTrimmed(const QString &AText)
{
    qsizetype end = AText.size();
    while (end > 0 && AText.at(end - 1).unicode() <= 32)
        --end;
    return AText.left(end);
}

} // namespace

QByteArray brxTXmpSidecarWriter::Encode(const QString &ARawFile,
                                        const std::vector<brxTXmpProperty> &AProperties)
{
    brxTExiv2::TImage raw = brxTExiv2::Open(ARawFile);
    raw->readMetadata();
    Exiv2::XmpData xmp = raw->xmpData();

    for (const brxTXmpProperty &property : AProperties) {
        const Exiv2::XmpKey key(property.FKey);
        Erase(xmp, key);
        if (property.FValues.isEmpty())
            continue;
        if (property.FBag) {
            Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
            for (const QString &item : property.FValues)
                bag.read(brxTExiv2::ToStd(item));
            xmp.add(key, &bag);
        } else {
            const Exiv2::XmpTextValue text(brxTExiv2::ToStd(RightTrimmed(property.FValues.first())));
            xmp.add(key, &text);
        }
    }

    std::string packet;
    // No compact flag: every property becomes an element of its own.
    if (Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::omitPacketWrapper) != 0)
        throw std::runtime_error("the XMP packet cannot be encoded");
    return QByteArray::fromStdString(packet);
}

void brxTXmpSidecarWriter::Write(const QString &ARawFile, const QString &ABase,
                                 const std::vector<brxTXmpProperty> &AProperties)
{
    const QByteArray packet = Encode(ARawFile, AProperties);
    const QString temporary = ABase + QStringLiteral(".brxtmp");
    const QString sidecar = ABase + QStringLiteral(".xmp");

    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(packet) != packet.size() ||
        !out.flush()) {
        const std::string error = out.errorString().toStdString();
        out.close();
        QFile::remove(temporary);
        throw std::runtime_error("Unable to write " + temporary.toStdString() + ": " + error);
    }
    out.close();
    // rename(2) swaps the new sidecar in atomically, whether or not an old one exists.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(sidecar).constData()) != 0) {
        const std::string error = std::strerror(errno);
        QFile::remove(temporary);
        throw std::runtime_error("Unable to rename " + temporary.toStdString() + ": " + error);
    }
}
