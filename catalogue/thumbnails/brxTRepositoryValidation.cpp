/*
 * Reads the catalogue's image rows in folder order and deletes those whose file is absent from
 * disk, answering how many went. Progress and the cancel flag are served after a row is done, so a
 * cancel never interrupts a delete.
 */
#include "catalogue/thumbnails/brxTRepositoryValidation.h"

#include "platform/db/brxTDBConnection.h"

#include <QFileInfo>

int brxTRepositoryValidation::Run(brxTDBConnection &AConnection, const std::atomic<bool> &ACancel,
                                  const TProgress &AProgress)
{
    const int count = AConnection.Scalar(QStringLiteral("SELECT COUNT(*) AS CNT FROM IMAGE"), {}, 0).toInt();
    // The rows are read first and deleted one by one afterwards: no cursor stays open
    // across the deletes.
    const QList<QVariantList> rows = AConnection.Rows(
        QStringLiteral("SELECT ID, SRC_PATH, SRC_FILE_NAME FROM IMAGE ORDER BY SRC_PATH"), {}, {});
    int deleted = 0;
    int step = 0;
    for (const QVariantList &row : rows) {
        if (row.size() < 3)
            break;
        const QString path = row[1].toString() + row[2].toString();
        if (!QFileInfo::exists(path)) {
            // A negative answer means the statement failed and ends the walk; the row is then not
            // counted as deleted.
            if (AConnection.ExecuteRows(QStringLiteral("DELETE FROM IMAGE WHERE ID = ?"), {row[0]}) < 0)
                break;
            ++deleted;
        }
        ++step;
        if (AProgress)
            AProgress(step, count);
        if (ACancel.load())
            break;
    }
    return deleted;
}
