/*
 * Runs command-line PDF and barcode tools as child processes and turns what they print or write
 * into Qt values. The tool calls all go through RunTool, which records a test failure rather than
 * throwing, so a caller carries on with an empty or partial string. The picture helpers trade
 * files with the tools in a TempFolder that lives as long as the call.
 */
#include "tests/support/report/PdfTools.h"

#include "tests/support/TempFolder.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vtest {

QString RunTool(const QString &AProgram, const QStringList &AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    // waitForFinished is also false when the program did not start, so this covers a missing tool,
    // a run of over 60 seconds and a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << AProgram.toStdString() << " did not run: " << process.errorString().toStdString();
        return {};
    }
    // A non-zero exit is recorded, yet whatever the tool printed is still returned.
    if (process.exitCode() != 0) {
        ADD_FAILURE() << AProgram.toStdString() << " " << AArguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfInfo(const QString &APdf, const QString &AField)
{
    if (AField == QLatin1String("XMP"))
        return RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), APdf});
    const QString info = RunTool(QStringLiteral("pdfinfo"), {APdf});
    // Multiline mode lets ^ and $ match at each line of the output. An absent field gives an empty
    // string, which PdfPageCount turns into 0.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(AField)),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

int PdfPageCount(const QString &APdf)
{
    return PdfInfo(APdf, QStringLiteral("Pages")).toInt();
}

QString PdfText(const QString &APdf)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), APdf,
                                                 QStringLiteral("-")});
}

QImage PdfPageImage(const QString &APdf, int APage, int ADpi)
{
    TempFolder folder;
    const QString prefix = folder.File(QStringLiteral("page"));
    // With -singlefile the tool writes prefix.png, with no page number added to the name.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(ADpi),
                                         QStringLiteral("-f"), QString::number(APage), QStringLiteral("-l"),
                                         QString::number(APage), QStringLiteral("-singlefile"), APdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QStringList DecodeBarcodes(const QImage &AImage)
{
    TempFolder folder;
    const QString file = folder.File(QStringLiteral("codes.png"));
    AImage.save(file);
    QStringList codes = RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file})
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

} // namespace vtest
