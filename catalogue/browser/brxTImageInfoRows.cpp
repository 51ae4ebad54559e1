/*
 * Holds the two fixed tables that pair a grid label with an IMAGE column, and hands them out as
 * spans. The order of the entries is the order of the grid rows, so moving a line here moves the
 * row on screen.
 */
#include "catalogue/browser/brxTImageInfoRows.h"

namespace {

// Both the EXIF_ and the MAKER_ columns belong to this one grid. A column name must match the
// IMAGE column exactly, while a label can change without touching the data.
constexpr brxTImageInfoRow ExifRows[] = {
    {"Dimensions:", "EXIF_DIMENSIONS"},
    {"Captured:", "EXIF_CAPTURED"},
    {"Model:", "EXIF_CAMERA_MODEL"},
    {"Aperture:", "EXIF_APERTURE"},
    {"Shutter:", "EXIF_SHUTTER_SPEED"},
    {"ISO:", "EXIF_ISO"},
    {"Focal Length:", "EXIF_FOCAL_LENGTH"},
    {"Orientation:", "EXIF_ORIENTATION"},
    {"White Bal.:", "MAKER_WHITE_BALANCE"},
    {"Color Space:", "MAKER_COLOR_SPACE"},
    {"Lens Type:", "MAKER_LENS_TYPE"},
    {"Quality:", "MAKER_QUALITY"},
    {"Noise Reduc:", "MAKER_NOISE_REDUCTION"},
    {"Flash Setting:", "MAKER_FLASH_SETTING"},
    {"Flash Mode:", "MAKER_FLASH_MODE"},
    {"Shutter Cnt:", "MAKER_SHUTTER_COUNT"},
    {"Firmware:", "MAKER_FIRMWARE"},
    {"Serial No:", "MAKER_SERIAL_NO"},
};

constexpr brxTImageInfoRow IptcRows[] = {
    {"City:", "IPTC_CITY"},
    {"Copyright:", "IPTC_COPYRIGHT"},
    {"Country:", "IPTC_COUNTRY"},
    {"Credit:", "IPTC_CREDIT"},
    {"Description:", "IPTC_DESCRIPTION"},
    {"Doc Title:", "IPTC_DOCUMENT_TITLE"},
    {"Headline:", "IPTC_HEADLINE"},
    {"Country Code:", "IPTC_ISO_COUNTRY_CODE"},
    {"Keywords:", "IPTC_KEYWORDS"},
    {"Source:", "IPTC_SOURCE"},
    {"State/Prov:", "IPTC_STATE_PROV"},
    {"SubLocation:", "IPTC_SUBLOCATION"},
    {"Trans Ref:", "IPTC_TRANSMISSION_REF"},
};

} // namespace

std::span<const brxTImageInfoRow> brxTImageInfoRows::Exif()
{
    // The span points into a constant table with static lifetime, so callers may keep it without
    // copying.
    return ExifRows;
}

std::span<const brxTImageInfoRow> brxTImageInfoRows::Iptc()
{
    return IptcRows;
}
