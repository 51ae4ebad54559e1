/*
 * Splits delimited lines into import rows and words the log of a run. Validate collects the rows
 * in a local list and hands them over only after the last line has passed, so a failing line
 * leaves FRows empty. In both functions an empty error text stands for success.
 */
#include "workflows/batch/brxTBatchTextImport.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "workflows/batch/brxTBatchDatabase.h"

brxTBatchTextImport::TResult brxTBatchTextImport::Validate(const QStringList &ALines, const QString &ADelimiter)
{
    TResult result;
    if (ALines.isEmpty()) {
        result.FError = TranslateText(QStringLiteral("No data to process."));
        return result;
    }
    QList<brxTBatchImportRow> rows;
    for (const QString &line : ALines) {
        // Closing the line first lets the last value end like the others: "A1|Red" becomes
        // "A1|Red|", three parts and so two values. "A1" alone gives two parts and is refused. A
        // line that is just the delimiter stays as it is, or "|" would pass as two empty values.
        const QString closed = line == ADelimiter ? line : line + ADelimiter;
        // Splitting at an empty string would cut between all characters; one single part fails the
        // check below instead.
        const QStringList parts = ADelimiter.isEmpty() ? QStringList{closed} : closed.split(ADelimiter);
        if (parts.size() <= 2) {
            result.FError = TranslateText(QStringLiteral("Delimiter not found."));
            return result;
        }
        const qsizetype values = parts.size() - 1; // the last part follows the closing delimiter
        if (values > brxTBatchImportRow::ValueCount) {
            result.FError = TranslateText(QStringLiteral("Too many values in a line:")) + QLatin1Char(' ') + line;
            return result;
        }
        brxTBatchImportRow row;
        for (qsizetype i = 0; i < values; ++i)
            row.Set(int(i), parts[i]);
        rows << row;
    }
    result.FRows = std::move(rows);
    return result;
}

QStringList brxTBatchTextImport::ResultLog(const QString &AError)
{
    QStringList log{TranslateText(QStringLiteral("Processing Complete."))};
    if (!AError.isEmpty()) {
        log << brxTBatchDatabase::ErrorText(AError);
    } else {
        log << TranslateText(QStringLiteral("No Errors"))
            << TranslateText(QStringLiteral("Press POST to save to internal database."));
    }
    return log;
}
