/*
 * Connects a repository and a thumbnail controller to the fixture's database and clock, and takes
 * them apart again in a fixed order. Tests write rows with InsertRow or real pictures with Jpeg,
 * call Show to point the controller at a folder, and read the result through Names or the query.
 */
#include "tests/catalogue/views/ViewsFixture.h"

#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"

#include <QDir>
#include <QFileInfo>

namespace vtest {

// The lambdas read FNow at each call, so a test that changes FNow moves the time for both
// components.
ViewsFixture::ViewsFixture()
    : FRepository(nullptr, [this] { return FNow; }), FController(nullptr, [this] { return FNow; })
{
    FRepository.SetSQLConnection(&FDb.Factory());
    FRepository.Settings().FMaxThreads = 2;
    FRepository.Settings().FMapFile = FFiles.File(QStringLiteral("no-map.ini"));
    FController.FSQLConnection = &FDb.Factory();
    FController.SetAutoSync(true);
}

ViewsFixture::~ViewsFixture()
{
    // The controller lets go of the repository first. The processor is then stopped and its
    // dispatcher awaited, because work still running would use members and a database that are
    // about to be destroyed.
    FController.SetRepository(nullptr);
    if (brxTThumbnailProcessor *processor = FRepository.ThumbnailProcessor()) {
        processor->ShutDown();
        WaitFor([&] { return !processor->HasDispatcher(); });
    }
}

void ViewsFixture::InsertRow(const QString &AFolder, const QString &AName, const QVariantMap &AColumns,
                             bool ACreateFile)
{
    // Names, values and marks must stay the same length. AColumns must not repeat these three
    // columns, or the INSERT would name one twice.
    QStringList names{QStringLiteral("SRC_PATH"), QStringLiteral("SRC_FILE_NAME"), QStringLiteral("SRC_FILE_NAME_EXT")};
    QVariantList values{AFolder, AName, QFileInfo(AName).suffix().toLower()};
    for (auto it = AColumns.cbegin(); it != AColumns.cend(); ++it) {
        names << it.key();
        values << it.value();
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO IMAGE (%1) VALUES (%2)")
                            .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    ASSERT_EQ(FDb.Connection().ExecuteRows(sql, values), 1) << FDb.Connection().LastError().toStdString();
    if (ACreateFile) {
        QDir().mkpath(AFolder);
        // The folder and name are simply joined, so AFolder has to end with a slash.
        QFile file(AFolder + AName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
}

QString ViewsFixture::Jpeg(const QString &ARelative)
{
    // Encoded once and reused by later calls.
    static const QByteArray jpeg = SampleJpeg(SamplePicture(QSize(160, 120)), TSampleShot());
    return FFiles.Write(ARelative, jpeg);
}

QStringList ViewsFixture::Names()
{
    QStringList names;
    brxTDataSet *query = FController.SQLQuery();
    // Without a query the loop does not run and the list is empty.
    for (int row = 0; query && row < query->RecordCount(); ++row)
        names << query->Value(row, QStringLiteral("SRC_FILE_NAME")).toString();
    return names;
}

void ViewsFixture::Show(const QString &ARelative)
{
    const QString folder = FFiles.File(ARelative);
    QDir().mkpath(folder);
    FController.SetActive(true);
    FController.SetPath(folder);
    FSource.SetDataSet(FController.SQLQuery());
}

} // namespace vtest
