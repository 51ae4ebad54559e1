/*
 * Learns from the Firebird system tables how many characters a stored procedure's inputs hold,
 * then shortens a call's texts by position. Load fills the list of lengths that Length and Clip
 * read; before it, or after a query without rows, Length answers 0 and Clip changes nothing.
 */
#include "catalogue/thumbnails/brxTProcedureTextLimits.h"

#include "platform/db/brxTDBConnection.h"

#include <algorithm>

namespace {

const QString InputLengthsQuery =
    QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$PROCEDURE_PARAMETERS P "
                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                   "WHERE P.RDB$PROCEDURE_NAME = ? AND P.RDB$PARAMETER_TYPE = 0 "
                   "ORDER BY P.RDB$PARAMETER_NUMBER");

} // namespace

void brxTProcedureTextLimits::Load(brxTDBConnection &AConnection, const QString &AProcedure)
{
    // Set before the query, so a query without rows still counts as loaded and a caller testing
    // IsLoaded does not repeat it.
    FLoaded = true;
    FLengths.clear();
    // An input without a length gets a 0 instead of being left out, because the index is the
    // input's position.
    for (const QVariantList &row : AConnection.Rows(InputLengthsQuery, {AProcedure}))
        FLengths.push_back(row.isEmpty() || row.first().isNull() ? 0 : row.first().toInt());
}

int brxTProcedureTextLimits::Length(qsizetype AIndex) const
{
    return AIndex >= 0 && AIndex < qsizetype(FLengths.size()) ? FLengths[size_t(AIndex)] : 0;
}

qsizetype brxTProcedureTextLimits::CharacterCount(const QString &AText)
{
    // A letter and one character outside the basic plane are 3 units less 1 low surrogate: 2
    // characters.
    return AText.size() -
           std::count_if(AText.cbegin(), AText.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

QString brxTProcedureTextLimits::Cut(const QString &AText, int ALength)
{
    // The catalogue counts characters; a QString counts UTF-16 units, of which a character
    // outside the basic plane takes two. Cutting by units keeps at most ALength characters.
    if (ALength <= 0 || AText.size() <= ALength)
        return AText;
    // With ALength 5 and a pair at units 4 and 5, unit 4 is a high surrogate, so the cut moves
    // back to 4 units.
    qsizetype end = ALength;
    if (AText.at(end - 1).isHighSurrogate())
        --end;
    return AText.left(end);
}

void brxTProcedureTextLimits::Clip(QVariantList &AInputs) const
{
    const qsizetype count = std::min<qsizetype>(AInputs.size(), qsizetype(FLengths.size()));
    for (qsizetype i = 0; i < count; ++i)
        if (FLengths[size_t(i)] > 0 && AInputs[i].metaType().id() == QMetaType::QString)
            AInputs[i] = Cut(AInputs[i].toString(), FLengths[size_t(i)]);
}
