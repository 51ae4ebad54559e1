#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What an expression may print besides fields: where the row stands in the printed report.
struct brxTReportPrintInfo
{
    int FPage = 0;  // 1-based
    int FPages = 0; // known from the first pass
    int FRow = 0;   // 1-based row number of the data set; 0 outside a row
    QDateTime FPrinted;
    QString FTitle;
};

// A text of a template with fields in brackets: "Page [#page] of [#pages]", "[NAME]".
// Parsed once when the template is read, evaluated for every printed band.
class brxTReportExpression
{
public:
    // The field text of the current row by field name; what a field cannot give is "".
    using TFieldText = std::function<QString(const QString &AName)>;

    brxTReportExpression() = default;

    // Nothing, and the reason in AError, for an unclosed "[", an empty "[]" or an unknown
    // "[#name]".
    static std::optional<brxTReportExpression> Parse(const QString &AText, QString *AError);

    // The field names the text refers to, in order of appearance.
    QStringList FieldNames() const;
    QString Evaluate(const TFieldText &AFieldText, const brxTReportPrintInfo &AInfo) const;

private:
    enum class TPart
    {
        Literal,
        Field,
        Page,
        Pages,
        Row,
        Date,
        Time,
        Title
    };
    struct TSegment
    {
        TPart FPart;
        QString FText; // the literal, or the field name
    };

    static std::optional<TPart> BuiltIn(const QString &AName);

    std::vector<TSegment> FSegments;
};
