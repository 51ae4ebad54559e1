#pragma once

#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h" // the repository holds one by QPointer
#include "catalogue/views/brxTThumbnailController.h"
#include "platform/dataset/brxTDataSource.h"
#include "tests/catalogue/thumbnails/ThumbnailDbFixture.h"

#include <QVariantMap>

namespace vtest {

// A private repository with a real repository component and pipeline, and a thumbnail
// controller on it; both read the fixture's clock.
class ViewsFixture : public ThumbnailDbFixture
{
protected:
    ViewsFixture();
    ~ViewsFixture() override;

    // A catalogue row written directly, with any further columns; the file is created too
    // (a view drops rows of files that are gone) unless ACreateFile is false.
    void InsertRow(const QString &AFolder, const QString &AName, const QVariantMap &AColumns = {},
                   bool ACreateFile = true);
    // A small real JPEG in the fixture's folder; its full path.
    QString Jpeg(const QString &ARelative);
    // The SRC_FILE_NAME of every row of the controller's query, in its order.
    QStringList Names();
    brxTDataSet &Query() { return *FController.SQLQuery(); }
    // Activates the controller on a folder below the fixture's folder (created when missing).
    void Show(const QString &ARelative);

    qint64 FNow = 10'000'000;
    brxTThumbRepository FRepository;
    brxTThumbnailController FController;
    brxTDataSource FSource;
};

} // namespace vtest
