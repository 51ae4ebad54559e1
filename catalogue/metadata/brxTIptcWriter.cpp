#include "catalogue/metadata/brxTIptcWriter.h"

#include "catalogue/metadata/brxTExiv2.h"
#include "catalogue/metadata/brxTJpegSegments.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr uint16_t DatasetModelVersion = 0;  // record 1
constexpr uint16_t DatasetCharacterSet = 90; // record 1
constexpr uint16_t DatasetRecordVersion = 0; // record 2
constexpr const char *IimVersion = "4";
constexpr const char *Utf8Marker = "\x1b%G";

void Add(Exiv2::IptcData &AIptc, uint16_t ARecord, uint16_t ANumber, const std::string &AText)
{
    const Exiv2::IptcKey key(ANumber, ARecord);
    Exiv2::Value::AutoPtr value = Exiv2::Value::create(Exiv2::IptcDataSets::dataSetType(ANumber, ARecord));
    if (value->read(AText) != 0)
        throw std::runtime_error("IPTC value " + key.key() + " cannot hold \"" + AText + "\"");
    AIptc.add(key, value.get());
}

bool MarksUtf8(const Exiv2::IptcData &AIptc)
{
    const auto marker = AIptc.findId(DatasetCharacterSet, Exiv2::IptcDataSets::envelope);
    return marker != AIptc.end() && marker->toString() == Utf8Marker;
}

// A dataset that the IIM defines as text; unknown datasets may hold anything.
bool IsText(const Exiv2::Iptcdatum &ADatum)
{
    return ADatum.typeId() == Exiv2::string &&
           Exiv2::IptcDataSets::dataSetType(ADatum.tag(), ADatum.record()) == Exiv2::string &&
           Exiv2::IptcDataSets::dataSetName(ADatum.tag(), ADatum.record()).rfind("0x", 0) != 0;
}

QString FromWindows1252(const QByteArray &ABytes)
{
    QStringDecoder decoder("windows-1252");
    // Qt without ICU knows no Windows-1252; Latin-1 differs from it only in 0x80..0x9F.
    return decoder.isValid() ? decoder.decode(ABytes) : QString::fromLatin1(ABytes);
}

bool IsUtf8(const QByteArray &ABytes)
{
    // Stateless: a sequence cut off at the end ("Jos\xE9") is an error, not a wait for more.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(ABytes); // the decoding runs in this conversion
    Q_UNUSED(decoded);
    return !utf8.hasError();
}

// Text kept from IPTC without a UTF-8 marker was read as Windows-1252 (the common default
// of readers). Under the marker it would turn into broken UTF-8, so it is re-encoded;
// text that is valid UTF-8 already stays byte for byte.
Exiv2::Iptcdatum AsUtf8(const Exiv2::Iptcdatum &ADatum)
{
    const QByteArray bytes = QByteArray::fromStdString(ADatum.toString());
    if (IsUtf8(bytes))
        return ADatum;
    Exiv2::Iptcdatum converted(ADatum);
    converted.setValue(brxTExiv2::ToStd(FromWindows1252(bytes)));
    return converted;
}

Exiv2::IptcData ReadIptc(const QByteArray &APhotoshop)
{
    Exiv2::IptcData iptc;
    const auto *data = reinterpret_cast<const Exiv2::byte *>(APhotoshop.constData());
    const Exiv2::byte *record = nullptr;
    uint32_t sizeHdr = 0;
    uint32_t sizeData = 0;
    if (!APhotoshop.isEmpty() &&
        Exiv2::Photoshop::locateIptcIrb(data, static_cast<long>(APhotoshop.size()), &record, &sizeHdr,
                                        &sizeData) == 0 &&
        Exiv2::IptcParser::decode(iptc, record + sizeHdr, sizeData) != 0)
        throw std::runtime_error("the IPTC block of the file is damaged");
    return iptc;
}

} // namespace

QByteArray brxTIptcWriter::PhotoshopDataFor(const brxTJpegSegments &AJpeg,
                                            const std::vector<brxTIptcDataset> &ADatasets)
{
    brxTExiv2::Initialize();
    const QByteArray photoshop = AJpeg.PhotoshopData();
    const Exiv2::IptcData old = ReadIptc(photoshop);
    const auto isListed = [&ADatasets](const Exiv2::Iptcdatum &ADatum) {
        return ADatum.record() == Exiv2::IptcDataSets::application2 &&
               std::any_of(ADatasets.begin(), ADatasets.end(), [&ADatum](const brxTIptcDataset &ADataset) {
                   return ADataset.FNumber == ADatum.tag();
               });
    };

    const bool keptNeedUtf8 = !MarksUtf8(old);

    // Rebuilt in the order readers expect: the envelope with version and character set,
    // the record version, what others wrote, then our datasets in the caller's order.
    Exiv2::IptcData iptc;
    Add(iptc, Exiv2::IptcDataSets::envelope, DatasetModelVersion, IimVersion);
    Add(iptc, Exiv2::IptcDataSets::envelope, DatasetCharacterSet, Utf8Marker);
    Add(iptc, Exiv2::IptcDataSets::application2, DatasetRecordVersion, IimVersion);
    for (const Exiv2::Iptcdatum &datum : old) {
        const bool ours =
            (datum.record() == Exiv2::IptcDataSets::envelope &&
             (datum.tag() == DatasetModelVersion || datum.tag() == DatasetCharacterSet)) ||
            (datum.record() == Exiv2::IptcDataSets::application2 && datum.tag() == DatasetRecordVersion) ||
            isListed(datum);
        if (!ours)
            iptc.add(keptNeedUtf8 && IsText(datum) ? AsUtf8(datum) : datum);
    }
    for (const brxTIptcDataset &dataset : ADatasets)
        for (const QString &value : dataset.FValues)
            Add(iptc, Exiv2::IptcDataSets::application2, static_cast<uint16_t>(dataset.FNumber),
                brxTExiv2::ToStd(value));

    const Exiv2::DataBuf irb =
        Exiv2::Photoshop::setIptcIrb(reinterpret_cast<const Exiv2::byte *>(photoshop.constData()),
                                     static_cast<long>(photoshop.size()), iptc);
    return QByteArray(reinterpret_cast<const char *>(irb.pData_), irb.size_);
}

bool brxTIptcWriter::WriteTo(QIODevice &AOut, const QByteArray &AJpeg, const std::vector<brxTIptcDataset> &ADatasets)
{
    const brxTJpegSegments jpeg(AJpeg);
    return jpeg.WriteWithPhotoshopData(AOut, PhotoshopDataFor(jpeg, ADatasets));
}

void brxTIptcWriter::Write(const QString &AJpegFile, const std::vector<brxTIptcDataset> &ADatasets)
{
    // The capture is read through a mapping and written back piece by piece: a full-size
    // capture is never copied whole in memory.
    QFile in(AJpegFile);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(in.errorString().toStdString());
    const qint64 size = in.size();
    const uchar *mapped = size > 0 ? in.map(0, size) : nullptr;
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size))
                                    : in.readAll();

    // The new file replaces the old one whole, or not at all. It is the capture's own
    // temporary file, written as plainly as the capture was: forcing it to the disk here
    // would cost a large capture seconds that the bare write does not.
    const QString replacement = AJpegFile + QStringLiteral("brxtmp");
    QFile out(replacement);
    bool written = false;
    try {
        written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && WriteTo(out, bytes, ADatasets) && out.flush();
    } catch (...) {
        out.close();
        QFile::remove(replacement);
        throw;
    }
    if (!written) {
        const std::string error = out.errorString().toStdString();
        out.close();
        QFile::remove(replacement);
        throw std::runtime_error(error);
    }
    out.close();
    in.close(); // ends the mapping
    if (std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(AJpegFile).constData()) != 0) {
        const std::string error = std::strerror(errno);
        QFile::remove(replacement);
        throw std::runtime_error(error);
    }
}
