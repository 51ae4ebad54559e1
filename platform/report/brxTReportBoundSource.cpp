/*
 * Gives a report its fields by name and its values as printable text. Bind builds a map from
 * lower-case names to indexes and stops at the first requested name that is not in it; Text and
 * Blob then go through the same map for each value. The source is held by pointer and must outlive
 * this object. The map is filled once, so fields that change later are not noticed.
 */
#include "platform/report/brxTReportBoundSource.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringDecoder>
#include <QTime>

brxTReportBoundSource::brxTReportBoundSource(const brxTReportRowSource &ASource) : FSource(&ASource)
{
    const QStringList names = ASource.FieldNames();
    // Of names that differ only in case the last one wins, because insert replaces the earlier
    // index.
    for (int i = 0; i < names.size(); ++i)
        FFields.insert(names.at(i).toLower(), i);
}

std::optional<brxTReportBoundSource> brxTReportBoundSource::Bind(const brxTReportRowSource &ASource,
                                                                 const QStringList &ANames, QString *AUnknown)
{
    brxTReportBoundSource bound(ASource);
    for (const QString &name : ANames) {
        if (bound.Field(name) < 0) {
            *AUnknown = name;
            return std::nullopt;
        }
    }
    return bound;
}

int brxTReportBoundSource::Field(const QString &AName) const
{
    return FFields.value(AName.toLower(), -1);
}

QString brxTReportBoundSource::Text(int ARow, const QString &AName) const
{
    const int field = Field(AName);
    return field < 0 ? QString() : ValueText(FSource->Value(ARow, field));
}

QByteArray brxTReportBoundSource::Blob(int ARow, const QString &AName) const
{
    const int field = Field(AName);
    return field < 0 ? QByteArray() : FSource->Blob(ARow, field);
}

QString brxTReportBoundSource::ValueText(const QVariant &AValue)
{
    if (AValue.isNull())
        return {};
    switch (AValue.typeId()) {
    case QMetaType::QDate:
        return AValue.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return AValue.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return AValue.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Plain digits, never an exponent: 1000000, not 1e+06.
        return QString::number(AValue.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray: {
        // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
        // call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QByteArray bytes = AValue.toByteArray();
        QString text = decoder.decode(bytes);
        // A zero byte is valid UTF-8, so binary data containing one needs its own test.
        return decoder.hasError() || bytes.contains('\0') ? QString() : text;
    }
    default:
        return AValue.toString();
    }
}
