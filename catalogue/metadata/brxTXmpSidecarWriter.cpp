#include "catalogue/metadata/brxTXmpSidecarWriter.h"

#include "catalogue/metadata/brxTExiv2.h"
#include "platform/files/brxTNewFile.h"

#include <QFile>

#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// The property with any items ("[n]") and fields ("/...") it was read with.
void Erase(Exiv2::XmpData &AXmp, const std::string &AKey)
{
    const auto ofProperty = [&AKey](const std::string &AOther) {
        return AOther.compare(0, AKey.size(), AKey) == 0 &&
               (AOther.size() == AKey.size() || AOther[AKey.size()] == '[' || AOther[AKey.size()] == '/');
    };
    for (auto it = AXmp.begin(); it != AXmp.end();)
        it = ofProperty(it->key()) ? AXmp.erase(it) : std::next(it);
}

// exiv2's bag reader drops an empty text, so the items go in one by one under their
// index, behind an empty bag: an empty keyword stays in its place.
void AddBag(Exiv2::XmpData &AXmp, const std::string &AKey, const QStringList &AItems)
{
    const Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
    AXmp.add(Exiv2::XmpKey(AKey), &bag);
    for (qsizetype i = 0; i < AItems.size(); ++i) {
        const Exiv2::XmpTextValue item(brxTExiv2::ToStd(AItems[i]));
        AXmp.add(Exiv2::XmpKey(AKey + '[' + std::to_string(i + 1) + ']'), &item);
    }
}

constexpr const char *EmptyPacket =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    "   <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>\n"
    "</x:xmpmeta>\n";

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
        const std::string key = Exiv2::XmpKey(property.FKey).key();
        Erase(xmp, key);
        if (property.FValues.isEmpty())
            continue;
        if (property.FBag) {
            AddBag(xmp, key, property.FValues);
        } else {
            const Exiv2::XmpTextValue text(brxTExiv2::ToStd(RightTrimmed(property.FValues.first())));
            xmp.add(Exiv2::XmpKey(key), &text);
        }
    }

    std::string packet;
    // No compact flag: every property becomes an element of its own.
    if (Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::omitPacketWrapper) != 0)
        throw std::runtime_error("the XMP packet cannot be encoded");
    // exiv2 gives no text at all for no properties; readers refuse an empty file.
    return packet.empty() ? QByteArray(EmptyPacket) : QByteArray::fromStdString(packet);
}

void brxTXmpSidecarWriter::Write(const QString &ARawFile, const QString &ABase,
                                 const std::vector<brxTXmpProperty> &AProperties)
{
    const QByteArray packet = Encode(ARawFile, AProperties);
    const QString temporary = ABase + QStringLiteral(".brxtmp");
    const QString sidecar = ABase + QStringLiteral(".xmp");

    brxTNewFile out(temporary);
    if (!out.Create() || out.write(packet) != packet.size() || !out.Finish())
        throw std::runtime_error("Unable to write " + temporary.toStdString() + ": " +
                                 out.errorString().toStdString());
    // A sidecar of the same name belongs to another file: it is never written over.
    QString error;
    if (!brxTNewFile::MoveWithoutReplacing(temporary, sidecar, error)) {
        QFile::remove(temporary);
        throw std::runtime_error("Unable to rename " + temporary.toStdString() + ": " + error.toStdString());
    }
}
