#include "platform/db/brxTDBFileFault.h"

#include <QFile>
#include <QFileInfo>

namespace {

// What the embedded engine says of a file that is no usable database: zeroed or foreign
// bytes, a file cut short, damaged pages, a format of another engine version.
const char *const DamageMarks[] = {
    "is not a valid database", "File size is less than expected", "corrupt", "checksum error",
    "wrong page type",         "unsupported on-disk structure",
};

} // namespace

brxTDBFileFault brxTDBFileFault::Examine(const QString &APath, const QString &AEngineError)
{
    const QFileInfo info(APath);
    if (!info.exists())
        return {TKind::Missing, QString()};
    QFile file(APath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return {TKind::Unreadable, info.isFile() ? file.errorString() : QStringLiteral("not a file")};
    for (const char *mark : DamageMarks)
        if (AEngineError.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return {TKind::Damaged, AEngineError};
    return {TKind::NotTheFile, AEngineError};
}
