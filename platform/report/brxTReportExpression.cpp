/*
 * Splits a template text once into literal, field and built-in segments and prints it by walking
 * that list. Parse scans from left to right and flushes the gathered literal before each bracketed
 * name, so the segments keep the order of the text. Evaluate joins them again, asking a callback
 * for field texts and taking the other values from the print info. An expression without segments
 * evaluates to an empty text.
 */
#include "platform/report/brxTReportExpression.h"

#include <array>
#include <utility>

std::optional<brxTReportExpression::TPart> brxTReportExpression::BuiltIn(const QString &AName)
{
    static const std::array<std::pair<const char *, TPart>, 6> names = {{
        {"page", TPart::Page},
        {"pages", TPart::Pages},
        {"row", TPart::Row},
        {"date", TPart::Date},
        {"time", TPart::Time},
        {"title", TPart::Title},
    }};
    for (const auto &[name, part] : names) {
        if (AName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return part;
    }
    return std::nullopt;
}

std::optional<brxTReportExpression> brxTReportExpression::Parse(const QString &AText, QString *AError)
{
    brxTReportExpression result;
    QString literal;
    // The exchange leaves the literal empty for the next stretch of text, and the test keeps
    // "[A][B]" at two segments with no empty literal between them.
    auto flushLiteral = [&] {
        if (!literal.isEmpty())
            result.FSegments.push_back({TPart::Literal, std::exchange(literal, QString())});
    };
    qsizetype i = 0;
    while (i < AText.size()) {
        const QChar c = AText.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // A doubled "[" stands for a single one. A "]" outside a name is an ordinary character, so
        // "a[[b]" prints as "a[b]".
        if (i + 1 < AText.size() && AText.at(i + 1) == QLatin1Char('[')) {
            literal += c;
            i += 2;
            continue;
        }
        const qsizetype close = AText.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0) {
            *AError = QStringLiteral("\"[\" at position %1 is not closed by \"]\"").arg(i + 1);
            return std::nullopt;
        }
        // For "[NAME]" at i = 0 the bracket closes at 5, so mid(1, 4) takes the name. The first
        // "]" ends it, so a name cannot contain one.
        const QString name = AText.mid(i + 1, close - i - 1).trimmed();
        if (name.isEmpty()) {
            *AError = QStringLiteral("empty field name at position %1").arg(i + 1);
            return std::nullopt;
        }
        flushLiteral();
        if (name.startsWith(QLatin1Char('#'))) {
            // Nothing is trimmed after the "#", so "[# page]" is an unknown value.
            const std::optional<TPart> part = BuiltIn(name.mid(1));
            if (!part) {
                *AError = QStringLiteral("unknown value \"%1\" (known: #page, #pages, #row, #date, #time, #title)")
                              .arg(name);
                return std::nullopt;
            }
            result.FSegments.push_back({*part, QString()});
        } else {
            result.FSegments.push_back({TPart::Field, name});
        }
        i = close + 1;
    }
    flushLiteral();
    return result;
}

QStringList brxTReportExpression::FieldNames() const
{
    QStringList names;
    for (const TSegment &segment : FSegments) {
        // A field used twice in the text is listed twice.
        if (segment.FPart == TPart::Field)
            names << segment.FText;
    }
    return names;
}

QString brxTReportExpression::Evaluate(const TFieldText &AFieldText, const brxTReportPrintInfo &AInfo) const
{
    QString text;
    for (const TSegment &segment : FSegments) {
        switch (segment.FPart) {
        case TPart::Literal:
            text += segment.FText;
            break;
        case TPart::Field:
            text += AFieldText(segment.FText);
            break;
        case TPart::Page:
            text += QString::number(AInfo.FPage);
            break;
        case TPart::Pages:
            text += QString::number(AInfo.FPages);
            break;
        case TPart::Row:
            text += AInfo.FRow > 0 ? QString::number(AInfo.FRow) : QString();
            break;
        case TPart::Date:
            text += AInfo.FPrinted.toString(QStringLiteral("yyyy-MM-dd"));
            break;
        case TPart::Time:
            text += AInfo.FPrinted.toString(QStringLiteral("HH:mm"));
            break;
        case TPart::Title:
            text += AInfo.FTitle;
            break;
        }
    }
    return text;
}
