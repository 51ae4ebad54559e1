/*
 * Turns the JSON text of a report template into a brxTReportTemplate, or into one message saying
 * what is wrong. ReadFile loads the bytes, Read parses the JSON and ReadTemplate walks it from the
 * root through the bands to the items. Each JSON object is wrapped in a TObjectReader, which notes
 * the keys it hands out; once an object's known keys are read, CheckAllRead rejects the rest. Fail
 * throws at the first error and Read catches it, so a half-read template is not returned.
 */
#include "platform/report/brxTReportTemplateReader.h"

#include "platform/report/brxTReportBarcode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double MaxLength = 2000; // millimetres: larger than any paper

struct TTemplateError
{
    QString FMessage;
};

// Being noreturn, it lets the code after a failed check rely on the checked value without an else.
// An empty path stands for the root object, whose message then has no key in front.
[[noreturn]] void Fail(const QString &APath, const QString &AMessage)
{
    throw TTemplateError{APath.isEmpty() ? AMessage : APath + QStringLiteral(": ") + AMessage};
}

// One JSON object of the template: typed reads with defaults and ranges, and a check at
// the end that every key present was one the engine reads.
class TObjectReader
{
public:
    TObjectReader(const QJsonValue &AValue, QString APath) : FPath(std::move(APath))
    {
        if (!AValue.isObject())
            Fail(FPath, QStringLiteral("must be an object"));
        FObject = AValue.toObject();
    }

    // Builds the dotted path for messages: a bad font size in the first data item is named
    // data.items[0].font.size.
    QString Path(const QString &AKey) const { return FPath.isEmpty() ? AKey : FPath + QLatin1Char('.') + AKey; }
    // Does not mark the key as read; a key that is found but never taken makes CheckAllRead fail.
    bool Has(const QString &AKey) const { return FObject.contains(AKey); }

    // The typed reads fetch a present key through here, since the note in FRead is what tells a
    // known key from an unknown one. A missing key comes back as an undefined value, which most
    // reads turn into their default.
    QJsonValue Take(const QString &AKey)
    {
        FRead.insert(AKey);
        return FObject.value(AKey);
    }

    double Number(const QString &AKey, double ADefault, double AMin, double AMax)
    {
        const QJsonValue value = Take(AKey);
        // Only a missing key takes the default; an explicit null is not undefined and fails as a
        // wrong type. The default is returned without a range check.
        if (value.isUndefined())
            return ADefault;
        if (!value.isDouble())
            Fail(Path(AKey), QStringLiteral("must be a number"));
        const double number = value.toDouble();
        if (!std::isfinite(number) || number < AMin || number > AMax)
            Fail(Path(AKey), QStringLiteral("must lie between %1 and %2").arg(AMin).arg(AMax));
        return number;
    }

    double RequiredNumber(const QString &AKey, double AMin, double AMax)
    {
        if (!Has(AKey))
            Fail(Path(AKey), QStringLiteral("is missing"));
        return Number(AKey, 0, AMin, AMax);
    }

    int Integer(const QString &AKey, int ADefault, int AMin, int AMax)
    {
        const double number = Number(AKey, ADefault, AMin, AMax);
        // JSON has a single number type, so 2 and 2.0 both pass and 2.5 fails. The cast below is
        // exact as long as the range given fits an int.
        if (number != std::floor(number))
            Fail(Path(AKey), QStringLiteral("must be a whole number"));
        return static_cast<int>(number);
    }

    QString String(const QString &AKey, const QString &ADefault)
    {
        const QJsonValue value = Take(AKey);
        if (value.isUndefined())
            return ADefault;
        if (!value.isString())
            Fail(Path(AKey), QStringLiteral("must be a text"));
        return value.toString();
    }

    QString RequiredString(const QString &AKey)
    {
        if (!Has(AKey))
            Fail(Path(AKey), QStringLiteral("is missing"));
        const QString text = String(AKey, QString());
        if (text.trimmed().isEmpty())
            Fail(Path(AKey), QStringLiteral("must not be empty"));
        return text;
    }

    bool Boolean(const QString &AKey, bool ADefault)
    {
        const QJsonValue value = Take(AKey);
        if (value.isUndefined())
            return ADefault;
        if (!value.isBool())
            Fail(Path(AKey), QStringLiteral("must be true or false"));
        return value.toBool();
    }

    QColor Color(const QString &AKey, const QColor &ADefault)
    {
        if (!Has(AKey)) {
            FRead.insert(AKey);
            return ADefault;
        }
        const QString text = String(AKey, QString());
        // The pattern refuses names such as "red", which QColor itself would accept.
        static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!pattern.match(text).hasMatch())
            Fail(Path(AKey), QStringLiteral("must be a colour \"#RRGGBB\", not \"%1\"").arg(text));
        return QColor(text);
    }

    // One of the names of ATable (compared without letter case).
    template <typename T, std::size_t N>
    T Choice(const QString &AKey, T ADefault, const std::array<std::pair<const char *, T>, N> &ATable)
    {
        if (!Has(AKey)) {
            FRead.insert(AKey);
            return ADefault;
        }
        const QString text = String(AKey, QString());
        QStringList known;
        // The table's order is also the order of the names in the message. For columnOrder, "Down"
        // gives true, and "diagonal" fails as not one of "across, down".
        for (const auto &[name, value] : ATable) {
            if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return value;
            known << QLatin1String(name);
        }
        Fail(Path(AKey), QStringLiteral("\"%1\" is not one of %2").arg(text, known.join(QStringLiteral(", "))));
    }

    QJsonArray Array(const QString &AKey)
    {
        const QJsonValue value = Take(AKey);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            Fail(Path(AKey), QStringLiteral("must be a list"));
        return value.toArray();
    }

    brxTReportExpression Expression(const QString &AKey)
    {
        QString error;
        std::optional<brxTReportExpression> expression = brxTReportExpression::Parse(String(AKey, QString()), &error);
        if (!expression)
            Fail(Path(AKey), error);
        return *expression;
    }

    // Must be called last: a key read only afterwards would be reported as unknown. It covers this
    // object alone, so a nested object needs a reader and a check of its own.
    void CheckAllRead() const
    {
        for (auto it = FObject.constBegin(); it != FObject.constEnd(); ++it) {
            if (!FRead.contains(it.key()))
                Fail(FPath, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
    }

private:
    QJsonObject FObject;
    QString FPath;
    QSet<QString> FRead;
};

std::vector<double> Numbers(const QJsonArray &AArray, const QString &APath, qsizetype ACount, double AMin, double AMax)
{
    if (AArray.size() != ACount)
        Fail(APath, QStringLiteral("must hold %1 numbers").arg(ACount));
    std::vector<double> numbers;
    for (const QJsonValue &value : AArray) {
        if (!value.isDouble() || value.toDouble() < AMin || value.toDouble() > AMax)
            Fail(APath, QStringLiteral("must hold numbers between %1 and %2").arg(AMin).arg(AMax));
        numbers.push_back(value.toDouble());
    }
    return numbers;
}

QPageSize ReadPageSize(TObjectReader &APage)
{
    static const std::array<std::pair<const char *, QPageSize::PageSizeId>, 7> sizes = {{
        {"A3", QPageSize::A3},
        {"A4", QPageSize::A4},
        {"A5", QPageSize::A5},
        {"A6", QPageSize::A6},
        {"B5", QPageSize::B5},
        {"Letter", QPageSize::Letter},
        {"Legal", QPageSize::Legal},
    }};
    if (!APage.Has(QStringLiteral("size")))
        return QPageSize(QPageSize::A4);
    const QJsonValue value = APage.Take(QStringLiteral("size"));
    if (value.isArray()) {
        const std::vector<double> size =
            Numbers(value.toArray(), APage.Path(QStringLiteral("size")), 2, 10, MaxLength);
        // ExactMatch keeps the given measures, where a looser match could turn a size close to a
        // standard paper into that paper.
        return QPageSize(QSizeF(size[0], size[1]), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
    QString text = value.toString();
    for (const auto &[name, id] : sizes) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    }
    Fail(APage.Path(QStringLiteral("size")),
         QStringLiteral("\"%1\" is neither a paper name (A3, A4, A5, A6, B5, Letter, Legal) nor [width, height]")
             .arg(text));
}

brxTReportHAlign ReadHAlign(TObjectReader &AItem)
{
    static const std::array<std::pair<const char *, brxTReportHAlign>, 3> table = {{
        {"left", brxTReportHAlign::Left},
        {"center", brxTReportHAlign::Center},
        {"right", brxTReportHAlign::Right},
    }};
    return AItem.Choice(QStringLiteral("align"), brxTReportHAlign::Left, table);
}

brxTReportVAlign ReadVAlign(TObjectReader &AItem)
{
    static const std::array<std::pair<const char *, brxTReportVAlign>, 3> table = {{
        {"top", brxTReportVAlign::Top},
        {"center", brxTReportVAlign::Center},
        {"bottom", brxTReportVAlign::Bottom},
    }};
    return AItem.Choice(QStringLiteral("valign"), brxTReportVAlign::Top, table);
}

QFont ReadFont(TObjectReader &AItem)
{
    // These defaults serve both a missing font object and one that leaves keys out: with only
    // "bold": true the result is bold Sans Serif at 10 points.
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(10);
    if (!AItem.Has(QStringLiteral("font"))) {
        AItem.Take(QStringLiteral("font"));
        return font;
    }
    TObjectReader reader(AItem.Take(QStringLiteral("font")), AItem.Path(QStringLiteral("font")));
    font.setFamily(reader.String(QStringLiteral("family"), font.family()));
    font.setPointSizeF(reader.Number(QStringLiteral("size"), 10, 1, 500));
    font.setBold(reader.Boolean(QStringLiteral("bold"), false));
    font.setItalic(reader.Boolean(QStringLiteral("italic"), false));
    reader.CheckAllRead();
    return font;
}

// The parts of each item kind, read from the item's object.
brxTReportTextItem ReadText(TObjectReader &AItem)
{
    // The item readers leave CheckAllRead to ReadItem, which reads the box and the type from the
    // same object. A key added to an item kind must be taken in its reader, or templates that use
    // it fail with an unknown key.
    brxTReportTextItem text;
    text.FText = AItem.Expression(QStringLiteral("text"));
    text.FFont = ReadFont(AItem);
    text.FColor = AItem.Color(QStringLiteral("color"), Qt::black);
    text.FAlign = ReadHAlign(AItem);
    text.FVAlign = ReadVAlign(AItem);
    text.FWrap = AItem.Boolean(QStringLiteral("wrap"), true);
    return text;
}

brxTReportImageItem ReadImage(TObjectReader &AItem)
{
    brxTReportImageItem image;
    image.FField = AItem.RequiredString(QStringLiteral("field"));
    image.FKeepAspect = AItem.Boolean(QStringLiteral("keepAspect"), true);
    return image;
}

brxTReportBarcodeItem ReadBarcode(TObjectReader &AItem)
{
    brxTReportBarcodeItem barcode;
    barcode.FText = AItem.Expression(QStringLiteral("text"));
    const QString name = AItem.String(QStringLiteral("symbology"), QStringLiteral("code128"));
    const std::optional<int> symbology = brxTReportBarcode::SymbologyByName(name);
    // The known names come from brxTReportBarcode, so this reader needs no table of its own. Fail
    // does not return, so symbology holds a number after this block.
    if (!symbology) {
        Fail(AItem.Path(QStringLiteral("symbology")),
             QStringLiteral("\"%1\" is not one of %2")
                 .arg(name, brxTReportBarcode::SymbologyNames().join(QStringLiteral(", "))));
    }
    barcode.FSymbology = *symbology;
    barcode.FShowText = AItem.Boolean(QStringLiteral("showText"), true);
    barcode.FColor = AItem.Color(QStringLiteral("color"), Qt::black);
    return barcode;
}

brxTReportRectItem ReadRect(TObjectReader &AItem)
{
    brxTReportRectItem rect;
    // A missing key leaves the colour invalid, which means no fill or no border; black would be
    // wrong as the default here.
    rect.FFill = AItem.Color(QStringLiteral("fill"), QColor());
    rect.FBorder = AItem.Color(QStringLiteral("border"), QColor());
    rect.FBorderWidth = AItem.Number(QStringLiteral("borderWidth"), 0.2, 0, 50);
    return rect;
}

brxTReportLineItem ReadLine(TObjectReader &AItem)
{
    brxTReportLineItem line;
    line.FColor = AItem.Color(QStringLiteral("color"), Qt::black);
    line.FLineWidth = AItem.Number(QStringLiteral("lineWidth"), 0.2, 0, 50);
    return line;
}

using TItemReader = decltype(brxTReportItem::FContent) (*)(TObjectReader &);

// The item readers return different structs, so their addresses have different types and cannot
// share a table. Each instance of this wrapper has the one signature TItemReader and converts its
// reader's struct into the variant.
template <auto AReader>
decltype(brxTReportItem::FContent) ReadAs(TObjectReader &AItem)
{
    return AReader(AItem);
}

brxTReportItem ReadItem(const QJsonValue &AValue, const QString &APath)
{
    static const std::array<std::pair<const char *, TItemReader>, 5> kinds = {{
        {"text", &ReadAs<ReadText>},
        {"image", &ReadAs<ReadImage>},
        {"barcode", &ReadAs<ReadBarcode>},
        {"rect", &ReadAs<ReadRect>},
        {"line", &ReadAs<ReadLine>},
    }};
    TObjectReader reader(AValue, APath);
    brxTReportItem item;
    // The box may start left of or above the band, hence the negative range, but its sides cannot
    // be negative. A width of 0 is allowed, for a vertical line for example.
    const double x = reader.RequiredNumber(QStringLiteral("x"), -MaxLength, MaxLength);
    const double y = reader.RequiredNumber(QStringLiteral("y"), -MaxLength, MaxLength);
    const double width = reader.RequiredNumber(QStringLiteral("width"), 0, MaxLength);
    const double height = reader.RequiredNumber(QStringLiteral("height"), 0, MaxLength);
    item.FBox = QRectF(x, y, width, height);
    TItemReader read = nullptr;
    // For a missing type Choice would return its default, here a null pointer, and the call below
    // would go through it; this check rules that out.
    if (!reader.Has(QStringLiteral("type")))
        Fail(reader.Path(QStringLiteral("type")), QStringLiteral("is missing"));
    read = reader.Choice(QStringLiteral("type"), read, kinds);
    item.FContent = read(reader);
    // Runs after the kind's own reader, so the keys allowed depend on the type: "fill" passes in a
    // rect and is unknown in a text.
    reader.CheckAllRead();
    return item;
}

void ReadBandItems(TObjectReader &ABand, brxTReportBand &AResult)
{
    const QJsonArray items = ABand.Array(QStringLiteral("items"));
    for (qsizetype i = 0; i < items.size(); ++i)
        AResult.FItems.push_back(ReadItem(items.at(i), ABand.Path(QStringLiteral("items[%1]").arg(i))));
}

brxTReportBand ReadBand(TObjectReader &ARoot, const QString &AKey)
{
    brxTReportBand band;
    if (!ARoot.Has(AKey)) {
        ARoot.Take(AKey);
        // A band left out has FPresent false and height 0, so ReadTemplate can subtract its height
        // without asking whether it is there.
        return band;
    }
    TObjectReader reader(ARoot.Take(AKey), AKey);
    band.FPresent = true;
    band.FHeight = reader.RequiredNumber(QStringLiteral("height"), 0, MaxLength);
    ReadBandItems(reader, band);
    reader.CheckAllRead();
    return band;
}

brxTReportDataBand ReadDataBand(TObjectReader &ARoot)
{
    const QString key = QStringLiteral("data");
    if (!ARoot.Has(key))
        Fail(key, QStringLiteral("is missing: a report needs a data band"));
    TObjectReader reader(ARoot.Take(key), key);
    brxTReportDataBand band;
    band.FPresent = true;
    band.FSource = reader.RequiredString(QStringLiteral("source"));
    band.FColumns = reader.Integer(QStringLiteral("columns"), 1, 1, 3);
    band.FColumnGap = reader.Number(QStringLiteral("columnGap"), 0, 0, MaxLength);
    static const std::array<std::pair<const char *, bool>, 2> orders = {{{"across", false}, {"down", true}}};
    band.FDownFirst = reader.Choice(QStringLiteral("columnOrder"), false, orders);
    band.FRowsPerPage = reader.Integer(QStringLiteral("rowsPerPage"), 0, 0, 100);
    // With rowsPerPage 0 or missing, the height is required and at least 0.1 mm; otherwise FHeight
    // stays 0. A height given beside rowsPerPage gets its own message here, before CheckAllRead
    // would call it unknown.
    if (band.FRowsPerPage == 0)
        band.FHeight = reader.RequiredNumber(QStringLiteral("height"), 0.1, MaxLength);
    else if (reader.Has(QStringLiteral("height")))
        Fail(reader.Path(QStringLiteral("height")), QStringLiteral("cannot be given with rowsPerPage"));
    ReadBandItems(reader, band);
    reader.CheckAllRead();
    return band;
}

brxTReportTemplate ReadTemplate(const QJsonValue &ARoot)
{
    TObjectReader root(ARoot, QString());
    // Checked first, so JSON of some other kind is refused as such rather than for its first odd
    // key.
    if (root.String(QStringLiteral("format"), QString()) != QLatin1String("vantorix-report"))
        Fail(QStringLiteral("format"), QStringLiteral("must be \"vantorix-report\""));
    // Without this check a missing version would come back as the default 0, which Integer does
    // not test against the range.
    if (!root.Has(QStringLiteral("version")))
        Fail(QStringLiteral("version"), QStringLiteral("is missing"));
    const int version = root.Integer(QStringLiteral("version"), 0, 1, 1000000);
    // Tested before the other keys are read: a newer template may hold keys this reader does not
    // know, and the message should then name the version, not the key.
    if (version > brxTReportTemplate::FormatVersion) {
        Fail(QStringLiteral("version"), QStringLiteral("%1 is newer than this program reads (%2)")
                                            .arg(version)
                                            .arg(brxTReportTemplate::FormatVersion));
    }

    brxTReportTemplate result;
    result.FTitle = root.String(QStringLiteral("title"), QString());
    if (root.Has(QStringLiteral("page"))) {
        TObjectReader page(root.Take(QStringLiteral("page")), QStringLiteral("page"));
        result.FPageSize = ReadPageSize(page);
        static const std::array<std::pair<const char *, QPageLayout::Orientation>, 2> orientations = {{
            {"portrait", QPageLayout::Portrait},
            {"landscape", QPageLayout::Landscape},
        }};
        result.FOrientation = page.Choice(QStringLiteral("orientation"), QPageLayout::Portrait, orientations);
        if (page.Has(QStringLiteral("margins"))) {
            // The list must hold all four margins, in the order QMarginsF takes them; without the
            // key the template keeps its own 10 mm on each side.
            const std::vector<double> m = Numbers(page.Array(QStringLiteral("margins")),
                                                  page.Path(QStringLiteral("margins")), 4, 0, MaxLength);
            result.FMargins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
        page.CheckAllRead();
    }
    result.FPageHeader = ReadBand(root, QStringLiteral("pageHeader"));
    result.FPageFooter = ReadBand(root, QStringLiteral("pageFooter"));
    result.FData = ReadDataBand(root);
    root.CheckAllRead();

    const QSizeF content = result.ContentSize();
    if (content.width() <= 0 || content.height() <= 0)
        Fail(QStringLiteral("page.margins"), QStringLiteral("leave no room on the paper"));
    // Example: upright A4 with 10 mm margins has 277 mm of content height; a header of 12 mm and a
    // footer of 10 mm leave 255 mm for data.
    const double dataHeight = content.height() - result.FPageHeader.FHeight - result.FPageFooter.FHeight;
    if (dataHeight <= 0)
        Fail(QString(), QStringLiteral("the page header and footer leave no room for data"));
    // With rowsPerPage the rows divide what is left, so only a fixed height can be too tall. The
    // small allowance keeps a row that fills the space exactly from failing through rounding in
    // the subtraction.
    if (result.FData.FRowsPerPage == 0 && result.FData.FHeight > dataHeight + 1e-6) {
        Fail(QStringLiteral("data.height"),
             QStringLiteral("%1 mm is taller than the %2 mm the page leaves for data").arg(result.FData.FHeight).arg(dataHeight));
    }
    // Gaps lie between columns only: three columns on 190 mm with a gap of 5 mm leave 180 mm,
    // while a gap of 95 mm leaves 0 and fails. With one column the gap does not count.
    if (content.width() - (result.FData.FColumns - 1) * result.FData.FColumnGap <= 0)
        Fail(QStringLiteral("data.columnGap"), QStringLiteral("leaves no room for the columns"));
    return result;
}

} // namespace

std::optional<brxTReportTemplate> brxTReportTemplateReader::ReadFile(const QString &AFileName, QString *AError)
{
    QFile file(AFileName);
    if (!file.exists()) {
        *AError = QStringLiteral("The report template \"%1\" does not exist.").arg(AFileName);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *AError = QStringLiteral("The report template \"%1\" cannot be read: %2").arg(AFileName, file.errorString());
        return std::nullopt;
    }
    return Read(file.readAll(), AFileName, AError);
}

std::optional<brxTReportTemplate> brxTReportTemplateReader::Read(const QByteArray &AData, const QString &AName,
                                                               QString *AError)
{
    const QString prefix = QStringLiteral("The report template \"%1\" ").arg(AName);
    // XML would fail as JSON anyway, but with a position that explains nothing; the first
    // character after any white space is enough to name the real cause.
    if (AData.trimmed().startsWith('<')) {
        *AError = prefix + QStringLiteral("is an XML file, not a report template of this program.");
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(AData, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Turns the parser's byte offset into a line and column counted from 1. With a line break
        // at index 1 and an error at offset 7, the line is 2 and the column 7 - 2 + 1 = 6. On the
        // first line lastIndexOf gives -1, so the column is the offset plus 1. Columns count
        // bytes, not characters.
        const QByteArray before = AData.left(parseError.offset);
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = parseError.offset - (before.lastIndexOf('\n') + 1) + 1;
        *AError = prefix + QStringLiteral("is malformed at line %1, column %2: %3.")
                               .arg(line)
                               .arg(column)
                               .arg(parseError.errorString());
        return std::nullopt;
    }
    try {
        // A list at the root is passed on as a null value, so ReadTemplate refuses it with "must
        // be an object" and the message takes the same way as the other errors.
        return ReadTemplate(document.isObject() ? QJsonValue(document.object()) : QJsonValue());
    } catch (const TTemplateError &error) {
        *AError = prefix + QStringLiteral("is invalid: ") + error.FMessage + QLatin1Char('.');
        return std::nullopt;
    }
}
