#include "tests/catalogue/thumbnails/ThumbnailDbFixture.h"

#include "catalogue/metadata/brxTExiv2.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace vtest {

ThumbnailDbFixture::ThumbnailDbFixture()
{
    brxTExiv2::Initialize();
    // Held open as the main window holds its repository connection; without it the last
    // worker to leave would pay for the engine closing the file.
    FDb.Connection();
}

std::optional<QVariantMap> ThumbnailDbFixture::Row(const QString &AFullPath)
{
    const QFileInfo file(AFullPath);
    brxTDBConnection connection = FDb.Connection();
    auto query =
        connection.Exec(QStringLiteral("SELECT * FROM IMAGE WHERE SRC_PATH = ? AND SRC_FILE_NAME = ?"),
                        QVariantList{file.path() + QLatin1Char('/'), file.fileName()});
    if (!query || !query->next())
        return std::nullopt;
    QVariantMap row;
    const QSqlRecord record = query->record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), query->value(i));
    return row;
}

int ThumbnailDbFixture::RowCount()
{
    return FDb.Connection().Scalar(QStringLiteral("SELECT COUNT(*) FROM IMAGE"), {}, -1).toInt();
}

QImage ThumbnailDbFixture::DecodeBlob(const QVariant &ABlob)
{
    return QImage::fromData(ABlob.toByteArray(), "JPEG");
}

} // namespace vtest
