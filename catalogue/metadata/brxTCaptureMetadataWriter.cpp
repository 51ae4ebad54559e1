/*
 * Maps the capture metadata to the form its image type needs and passes it to the matching writer.
 * Two constant tables drive this, one for IPTC datasets and one for XMP properties; each row pairs
 * a target identifier with a function that fetches its values. Write picks the target from the
 * extension, builds the whole list from one table and makes a single writer call. A new field
 * therefore needs a row in each table where it should appear.
 */
#include "catalogue/metadata/brxTCaptureMetadataWriter.h"

namespace {

using TValues = QStringList (*)(const brxTCaptureMetadata &);

// Gives a single text the same list form as the keywords. An empty text becomes an empty list, not
// a list holding one empty string, so a writer can tell that there is no value.
QStringList One(const QString &AText)
{
    return AText.isEmpty() ? QStringList() : QStringList{AText};
}

// The functions are lambdas without captures, which convert to plain function pointers, so they
// may use nothing but the metadata passed in. An invalid creation date formats to an empty text
// and so ends up as an empty list.
struct TIptcRow
{
    int FNumber;
    TValues FValues;
};

// Record 2 datasets, in the order they are written.
const TIptcRow IptcRows[] = {
    {65, [](const brxTCaptureMetadata &m) { return One(m.FAppTitle); }},
    {70, [](const brxTCaptureMetadata &m) { return One(m.FAppVersion); }},
    {55,
     [](const brxTCaptureMetadata &m) { return One(m.FDateCreated.toString(QStringLiteral("yyyy-MM-dd"))); }},
    {80, [](const brxTCaptureMetadata &m) { return One(m.FAuthor); }},
    {90, [](const brxTCaptureMetadata &m) { return One(m.FCity); }},
    {116, [](const brxTCaptureMetadata &m) { return One(m.FCopyright); }},
    {101, [](const brxTCaptureMetadata &m) { return One(m.FCountry); }},
    {110, [](const brxTCaptureMetadata &m) { return One(m.FCredit); }},
    {120, [](const brxTCaptureMetadata &m) { return One(m.FDescription); }},
    {5, [](const brxTCaptureMetadata &m) { return One(m.FDocTitle); }},
    {105, [](const brxTCaptureMetadata &m) { return One(m.FHeadline); }},
    {100, [](const brxTCaptureMetadata &m) { return One(m.FISOCountryCode); }},
    {25, [](const brxTCaptureMetadata &m) { return m.FKeywords; }},
    {115, [](const brxTCaptureMetadata &m) { return One(m.FSource); }},
    {95, [](const brxTCaptureMetadata &m) { return One(m.FStateProvince); }},
    {92, [](const brxTCaptureMetadata &m) { return One(m.FSublocation); }},
    {103, [](const brxTCaptureMetadata &m) { return One(m.FTransRef); }},
};

// FBag marks a property that holds a list of values; in the table below only the keywords have it
// set. The program title, its version and the creation date have a row in the IPTC table but none
// here.
struct TXmpRow
{
    const char *FKey;
    bool FBag;
    TValues FValues;
};

// Sidecar properties, in the order they are written. The catalogue reads them back by
// these element names (photoshop:, Iptc4xmpCore:, dc:).
const TXmpRow XmpRows[] = {
    {"Xmp.photoshop.Author", false, [](const brxTCaptureMetadata &m) { return One(m.FAuthor); }},
    {"Xmp.photoshop.City", false, [](const brxTCaptureMetadata &m) { return One(m.FCity); }},
    {"Xmp.photoshop.CopyrightNotice", false, [](const brxTCaptureMetadata &m) { return One(m.FCopyright); }},
    {"Xmp.photoshop.Country", false, [](const brxTCaptureMetadata &m) { return One(m.FCountry); }},
    {"Xmp.photoshop.Creator", false, [](const brxTCaptureMetadata &m) { return One(m.FCredit); }},
    {"Xmp.photoshop.Description", false, [](const brxTCaptureMetadata &m) { return One(m.FDescription); }},
    {"Xmp.photoshop.Title", false, [](const brxTCaptureMetadata &m) { return One(m.FDocTitle); }},
    {"Xmp.photoshop.Headline", false, [](const brxTCaptureMetadata &m) { return One(m.FHeadline); }},
    {"Xmp.iptc.CountryCode", false, [](const brxTCaptureMetadata &m) { return One(m.FISOCountryCode); }},
    {"Xmp.photoshop.Source", false, [](const brxTCaptureMetadata &m) { return One(m.FSource); }},
    {"Xmp.photoshop.Province-State", false,
     [](const brxTCaptureMetadata &m) { return One(m.FStateProvince); }},
    {"Xmp.iptc.Location", false, [](const brxTCaptureMetadata &m) { return One(m.FSublocation); }},
    {"Xmp.photoshop.JobID", false, [](const brxTCaptureMetadata &m) { return One(m.FTransRef); }},
    {"Xmp.dc.Keywords", true, [](const brxTCaptureMetadata &m) { return m.FKeywords; }},
};

} // namespace

// The comparison is exact: the extension must come in lower case and without a dot. "JPG" or
// ".jpg" gives None.
brxTCaptureMetadataWriter::TTarget brxTCaptureMetadataWriter::TargetOf(const QString &AExtension)
{
    if (AExtension == QLatin1String("jpg"))
        return TTarget::Iptc;
    if (AExtension == QLatin1String("nef") || AExtension == QLatin1String("cr2"))
        return TTarget::Sidecar;
    return TTarget::None;
}

std::vector<brxTIptcDataset> brxTCaptureMetadataWriter::IptcDatasets(const brxTCaptureMetadata &AValues)
{
    std::vector<brxTIptcDataset> datasets;
    // Each row adds an entry even when it has no values, so the result always has as many entries
    // as the table, in table order. An empty value list is passed on for the writer to deal with.
    for (const TIptcRow &row : IptcRows)
        datasets.push_back({row.FNumber, row.FValues(AValues)});
    return datasets;
}

std::vector<brxTXmpProperty> brxTCaptureMetadataWriter::XmpProperties(const brxTCaptureMetadata &AValues)
{
    std::vector<brxTXmpProperty> properties;
    // Works as IptcDatasets does: properties without values stay in the list with an empty value
    // list.
    for (const TXmpRow &row : XmpRows)
        properties.push_back({row.FKey, row.FBag, row.FValues(AValues)});
    return properties;
}

void brxTCaptureMetadataWriter::Write(const QString &ACaptureFile, const QString &AExtension,
                                      const QString &ASidecarBase, const brxTCaptureMetadata &AValues)
{
    switch (TargetOf(AExtension)) {
    case TTarget::Iptc:
        brxTIptcWriter::Write(ACaptureFile, IptcDatasets(AValues));
        break;
    case TTarget::Sidecar:
        // ASidecarBase matters for this target alone; the IPTC branch ignores it and passes just
        // the capture file.
        brxTXmpSidecarWriter::Write(ACaptureFile, ASidecarBase, XmpProperties(AValues));
        break;
    // For any other extension nothing is written and the caller gets no sign of it; a caller that
    // needs to know can ask TargetOf first.
    case TTarget::None:
        break;
    }
}
