/*
 * Turns a view's filter into one SELECT over table IMAGE and the values bound to it. Build appends
 * the conditions in a fixed order (folder, file type, capture dates, text), and each placeholder
 * it writes gets its value in FParams in the same step, so the two must change together. Only
 * fixed texts from this code, the column names and file extensions, are written into the statement
 * itself.
 */
#include "catalogue/views/brxTThumbnailQuery.h"

#include <QStringList>

#include <array>

namespace {

// The file types a view can list, as the strip configuration names them.
struct TFileType
{
    const char *FName;
    QStringList FExtensions;
};

const std::array<TFileType, 3> &FileTypes()
{
    static const std::array<TFileType, 3> types = {{
        {"JPG", {QStringLiteral("jpg")}},
        {"RAW", {QStringLiteral("nef"), QStringLiteral("cr2")}},
        {"MOV", {QStringLiteral("mov")}},
    }};
    return types;
}

// The search text as a LIKE pattern that finds it anywhere, its wildcards taken literally.
QString ContainsPattern(const QString &AText)
{
    // The escape character is escaped too, or a backslash in the search would swallow the
    // character after it. "50%_a" becomes "%50\%\_a%". The backslash must stay the character that
    // Build names in its ESCAPE clause.
    QString pattern = QStringLiteral("%");
    for (const QChar c : AText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

// Build casts these columns before searching them, so a column with numbers that joins
// SearchColumns needs an entry here as well.
const QStringList &NumberColumns()
{
    static const QStringList columns = {QStringLiteral("EXIF_WIDTH"), QStringLiteral("EXIF_HEIGHT"),
                                        QStringLiteral("MAKER_SHUTTER_COUNT")};
    return columns;
}

// Values are put between quotes unchanged, so they must not hold a quote themselves; Build passes
// only extensions from FileTypes.
QString QuotedList(const QStringList &AValues)
{
    QStringList quoted;
    for (const QString &value : AValues)
        quoted << QLatin1Char('\'') + value + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

} // namespace

const QStringList &brxTThumbnailQuery::SearchColumns()
{
    static const QStringList columns = {
        QStringLiteral("IPTC_CITY"),          QStringLiteral("IPTC_COPYRIGHT"),
        QStringLiteral("IPTC_COUNTRY"),       QStringLiteral("IPTC_CREDIT"),
        QStringLiteral("IPTC_DESCRIPTION"),   QStringLiteral("IPTC_DOCUMENT_TITLE"),
        QStringLiteral("IPTC_HEADLINE"),      QStringLiteral("IPTC_ISO_COUNTRY_CODE"),
        QStringLiteral("IPTC_KEYWORDS"),      QStringLiteral("IPTC_SOURCE"),
        QStringLiteral("IPTC_STATE_PROV"),    QStringLiteral("IPTC_SUBLOCATION"),
        QStringLiteral("IPTC_TRANSMISSION_REF"), QStringLiteral("EXIF_WIDTH"),
        QStringLiteral("EXIF_HEIGHT"),        QStringLiteral("EXIF_DIMENSIONS"),
        QStringLiteral("EXIF_ORIENTATION"),   QStringLiteral("EXIF_CAMERA_MAKE"),
        QStringLiteral("EXIF_CAMERA_MODEL"),  QStringLiteral("EXIF_APERTURE"),
        QStringLiteral("EXIF_SHUTTER_SPEED"), QStringLiteral("EXIF_ISO"),
        QStringLiteral("EXIF_FOCAL_LENGTH"),  QStringLiteral("MAKER_WHITE_BALANCE"),
        QStringLiteral("MAKER_COLOR_SPACE"),  QStringLiteral("MAKER_LENS_TYPE"),
        QStringLiteral("MAKER_QUALITY"),      QStringLiteral("MAKER_NOISE_REDUCTION"),
        QStringLiteral("MAKER_FLASH_SETTING"), QStringLiteral("MAKER_FLASH_MODE"),
        QStringLiteral("MAKER_SHUTTER_COUNT"), QStringLiteral("MAKER_FIRMWARE"),
        QStringLiteral("MAKER_SERIAL_NO"),    QStringLiteral("SRC_PATH"),
        QStringLiteral("SRC_FILE_NAME"),
    };
    return columns;
}

QStringList brxTThumbnailQuery::Extensions(const QString &AExt)
{
    QStringList extensions;
    // Case and blanks around a name do not matter: "raw, Jpg" gives nef, cr2, jpg, in the order
    // the names were written.
    for (const QString &token : AExt.toUpper().split(QLatin1Char(','))) {
        const QString name = token.trimmed();
        for (const TFileType &type : FileTypes()) {
            if (name == QLatin1String(type.FName)) {
                for (const QString &extension : type.FExtensions) {
                    // A type named twice adds its extensions once, so "JPG,JPG" still takes the
                    // single-value form in Build.
                    if (!extensions.contains(extension))
                        extensions << extension;
                }
            }
        }
    }
    // "ALL", an empty filter and one that names no known type list every file.
    return extensions;
}

brxTThumbnailQuery brxTThumbnailQuery::Build(const TFilter &AFilter)
{
    brxTThumbnailQuery query;
    query.FExt = AFilter.FExt.trimmed().isEmpty() ? AFilter.FExt : AFilter.FExt.toUpper();
    // STARTING WITH compares a plain prefix and knows no wildcards. The "/" that ends the folder
    // keeps "/a/b/" from also matching "/a/bc/".
    query.FSql = QStringLiteral("SELECT * FROM IMAGE WHERE SRC_PATH ") +
                 (AFilter.FRecursive ? QStringLiteral("STARTING WITH :SRC_PATH") : QStringLiteral("= :SRC_PATH"));
    query.FParams.insert(QStringLiteral("SRC_PATH"), AFilter.FPath);

    const QStringList extensions = Extensions(AFilter.FExt);
    // No extension at all means no condition, which leaves every file type in the list.
    if (extensions.size() == 1)
        query.FSql += QStringLiteral(" AND SRC_FILE_NAME_EXT = ") + QuotedList(extensions);
    else if (!extensions.isEmpty())
        query.FSql += QStringLiteral(" AND SRC_FILE_NAME_EXT IN (") + QuotedList(extensions) + QLatin1Char(')');

    if (AFilter.FByDate) {
        // BETWEEN includes both ends, and a row without a capture date fails the comparison, so it
        // drops out of a search by date.
        query.FSql += QStringLiteral(" AND EXIF_CAPTURED BETWEEN :DATEFROM AND :DATETO");
        query.FParams.insert(QStringLiteral("DATEFROM"), AFilter.FDateFrom);
        query.FParams.insert(QStringLiteral("DATETO"), AFilter.FDateTo);
    }

    // Lower case here matches the Lower() put around each column below. Text of blanks only counts
    // as no search.
    const QString text = AFilter.FText.trimmed().toLower();
    if (!text.isEmpty()) {
        QStringList terms;
        for (const QString &column : SearchColumns()) {
            // A number column compared as text would be text of no character set, which a
            // search for "ü" cannot be put into: it becomes text of the database's own.
            const QString text = NumberColumns().contains(column)
                                     ? QStringLiteral("CAST(") + column + QStringLiteral(" AS VARCHAR(20))")
                                     : column;
            terms << QStringLiteral("Lower(") + text + QStringLiteral(") LIKE :FILTER ESCAPE '\\'");
        }
        // The parentheses hold the OR terms together; without them a match in a later column would
        // bypass the folder, type and date conditions.
        query.FSql += QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        // Every term uses the same :FILTER name, so one value serves them all. Outside the loop,
        // text is the search text again, not the column expression of the same name.
        query.FParams.insert(QStringLiteral("FILTER"), ContainsPattern(text));
    }
    query.FSql += QStringLiteral(" ORDER BY EXIF_CAPTURED");
    return query;
}
