/*
 * Turns a template line into something a strip can draw. Find matches the line to an entry of one
 * fixed table, and the entry's Text then makes the words from a TRow, which reaches the row's
 * columns through a callback. An entry either has its own composing function or joins prefix,
 * column and suffix. The table is built once and stays unchanged, so entries can be handed out by
 * pointer.
 */
#include "catalogue/views/brxTThumbStripKeywords.h"

#include "foundation/delphi/DelphiDateTime.h"

#include <QDateTime>

#include <algorithm>

namespace {

using TRow = brxTThumbStripKeywords::TRow;
using K = brxTThumbStripKeywords;

QString Exposure(const TRow &ARow)
{
    // The separators stay when a column is null: a missing aperture gives "1/200, , 400".
    return ARow.Text(QStringLiteral("EXIF_SHUTTER_SPEED")) + QStringLiteral(", ") +
           ARow.Text(QStringLiteral("EXIF_APERTURE")) + QStringLiteral(", ") + ARow.Text(QStringLiteral("EXIF_ISO"));
}

QString Captured(const TRow &ARow)
{
    const QDateTime captured = ARow.FValue(QStringLiteral("EXIF_CAPTURED")).toDateTime();
    // A null or unreadable value gives empty text instead of a formatted invalid date. NN is the
    // minutes, MM being the month.
    return captured.isValid() ? delphi::FormatDateTime(QStringLiteral("MM/DD/YY HH:NN:SS"), captured) : QString();
}

QString FrameNumber(const TRow &ARow)
{
    return QString::number(ARow.FRecNo);
}

// The moment of the frame in a playback at the strip's rate.
QString FrameTime(const TRow &ARow)
{
    // The rate is raised to at least 1, so a rate of 0 cannot divide by zero. Record 45 at 30
    // frames per second gives 1.5 seconds.
    const double seconds = double(ARow.FRecNo) / std::max(1, ARow.FFramesPerSecond);
    // Delphi date-times count in days, hence the division by the 86400 seconds of a day; 1.5
    // seconds shows as "00:01.500". The format has no hours, so the minutes start again at 00
    // after an hour.
    return delphi::FormatDateTime(QStringLiteral("nn:SS.zzz"), seconds / 86400.0);
}

const QList<K::TKeyword> &Keywords()
{
    constexpr int All = K::AllDrawn;
    // Built on the first call and kept until the program ends, which keeps the pointers from Find
    // valid. Composed entries spell out a null column and empty prefix and suffix just to reach
    // the last field.
    static const QList<K::TKeyword> keywords = {
        {"Thumbnail", K::Thumbnail, 0},
        {"Histogram", K::Histogram, 0},
        {"Filename", K::Text, 2, "SRC_FILE_NAME"},
        {"Exposure", K::Text, 1, nullptr, "", "", Exposure},
        {"EXIF Captured", K::Text, 1, nullptr, "", "", Captured},
        {"EXIF Width", K::Text, 1, "EXIF_WIDTH", "", "x"},
        {"EXIF Height", K::Text, 1, "EXIF_HEIGHT", "", "y"},
        {"EXIF Dimensions", K::Text, 1, "EXIF_DIMENSIONS"},
        {"EXIF Orientation", K::Text, 1, "EXIF_ORIENTATION"},
        {"EXIF Camera Make", K::Text, 2, "EXIF_CAMERA_MAKE"},
        {"EXIF Camera Model", K::Text, 1, "EXIF_CAMERA_MODEL"},
        {"EXIF Aperture", K::Text, 1, "EXIF_APERTURE"},
        {"EXIF Shutter", K::Text, 1, "EXIF_SHUTTER_SPEED"},
        {"EXIF ISO", K::Text, 1, "EXIF_ISO", "ISO "},
        {"EXIF Focal Length", K::Text, 1, "EXIF_FOCAL_LENGTH", "", "mm"},
        {"MAKER White Balance", K::Text, 1, "MAKER_WHITE_BALANCE"},
        {"MAKER Color Space", K::Text, 1, "MAKER_COLOR_SPACE"},
        {"MAKER Lens Type", K::Text, 1, "MAKER_LENS_TYPE"},
        {"MAKER Quality", K::Text, 1, "MAKER_QUALITY"},
        {"MAKER Noise Reduction", K::Text, 1, "MAKER_NOISE_REDUCTION"},
        {"MAKER Flash Setting", K::Text, 1, "MAKER_FLASH_SETTING"},
        {"MAKER Flash Mode", K::Text, 1, "MAKER_FLASH_MODE"},
        {"MAKER Shutter Count", K::Text, 1, "MAKER_SHUTTER_COUNT"},
        {"MAKER Firmware", K::Text, 2, "MAKER_FIRMWARE"},
        {"MAKER Serial No", K::Text, 1, "MAKER_SERIAL_NO"},
        {"IPTC City", K::Text, All, "IPTC_CITY"},
        {"IPTC Copyright", K::Text, All, "IPTC_COPYRIGHT"},
        {"IPTC Country", K::Text, All, "IPTC_COUNTRY"},
        {"IPTC Credit", K::Text, All, "IPTC_CREDIT"},
        {"IPTC Description", K::Text, All, "IPTC_DESCRIPTION"},
        {"IPTC Doc Title", K::Text, All, "IPTC_DOCUMENT_TITLE"},
        {"IPTC Headline", K::Text, All, "IPTC_HEADLINE"},
        {"IPTC ISO Country Code", K::Text, All, "IPTC_ISO_COUNTRY_CODE"},
        {"IPTC Keywords", K::Text, All, "IPTC_KEYWORDS"},
        {"IPTC Source", K::Text, All, "IPTC_SOURCE"},
        {"IPTC State/Prov", K::Text, All, "IPTC_STATE_PROV"},
        {"IPTC Sublocation", K::Text, All, "IPTC_SUBLOCATION"},
        {"IPTC Trans Ref", K::Text, All, "IPTC_TRANSMISSION_REF"},
        {"Frame Number", K::Text, 1, nullptr, "", "", FrameNumber},
        {"Frame Time", K::Text, 1, nullptr, "", "", FrameTime},
    };
    return keywords;
}

} // namespace

QString brxTThumbStripKeywords::TRow::Text(const QString &AColumn) const
{
    // FValue must be set: calling an empty std::function throws.
    const QVariant value = FValue(AColumn);
    return value.isNull() ? QString() : value.toString();
}

QString brxTThumbStripKeywords::TKeyword::Text(const TRow &ARow) const
{
    // The composing function wins over a column. Picture keywords have neither and end up with
    // empty text.
    if (FCompose)
        return FCompose(ARow);
    if (!FColumn)
        return {};
    // Prefix and suffix appear even around an empty column: width 6000 gives "6000x", a missing
    // one just "x".
    return QString::fromUtf8(FPrefix) + ARow.Text(QString::fromUtf8(FColumn)) + QString::fromUtf8(FSuffix);
}

const brxTThumbStripKeywords::TKeyword *brxTThumbStripKeywords::Find(const QString &ALine)
{
    // The line is compared untrimmed, so a trailing space is enough to make it no keyword.
    for (const TKeyword &keyword : Keywords()) {
        if (ALine == QLatin1String(keyword.FKeyword))
            return &keyword;
    }
    return nullptr;
}

const QList<brxTThumbStripKeywords::TKeyword> &brxTThumbStripKeywords::All()
{
    return Keywords();
}
