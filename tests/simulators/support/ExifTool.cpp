/*
 * Runs the exiftool program as a child process and returns its output, parsed into a map or as raw
 * bytes; a failed run counts as empty output.
 */
#include "tests/simulators/support/ExifTool.h"

#include <QProcess>

namespace simtest {
namespace {

QByteArray Run(const QStringList &AArguments)
{
    QProcess process;
    process.start(QStringLiteral("exiftool"), AArguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QMap<QString, QString> ExifToolTags(const QString &AFile, const QStringList &ATags)
{
    // -S prints one "Make: Canon" line per tag with its short name; -n leaves values numeric.
    QStringList arguments{QStringLiteral("-S"), QStringLiteral("-n")};
    for (const QString &tag : ATags)
        arguments << QLatin1Char('-') + tag;
    arguments << AFile;
    QMap<QString, QString> tags;
    for (const QByteArray &line : Run(arguments).split('\n')) {
        // Splits at the first colon only, so a value such as "10:20:30" stays whole.
        const int colon = line.indexOf(':');
        if (colon > 0)
            tags.insert(QString::fromUtf8(line.left(colon)).trimmed(),
                        QString::fromUtf8(line.mid(colon + 1)).trimmed());
    }
    return tags;
}

QByteArray ExifToolBinary(const QString &AFile, const QString &ATag)
{
    return Run({QStringLiteral("-b"), QLatin1Char('-') + ATag, AFile});
}

} // namespace simtest
