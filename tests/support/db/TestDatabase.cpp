/*
 * Copies a built database into a temporary folder and opens a connection factory on the copy, so
 * changes a test makes stay out of the built file.
 */
#include "tests/support/db/TestDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace vtest {

QString TestDatabase::BuiltPath(const QString &AName)
{
    return QStringLiteral(VANTORIX_DATA_DIR "/") + AName + QStringLiteral(".fdb");
}

// Only the last part of the name is kept: "Empties/brxRepository" is copied to
// "brxRepository.fdb".
TestDatabase::TestDatabase(const QString &AName, brxTDBMonitor &AMonitor)
    : FPath(FFolder.File(QFileInfo(AName).fileName() + QStringLiteral(".fdb")))
{
    const QString source = BuiltPath(AName);
    if (!QFile::copy(source, FPath))
        ADD_FAILURE() << "cannot copy the built database " << source.toStdString();
    // QFile::copy carries the source's permissions over, so a read-only source would give a copy
    // that cannot be written.
    QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    brxTDBConnectionInfo info;
    info.FDatabase = FPath;
    FFactory = std::make_unique<brxTDBConnectionFactory>(info, AMonitor);
}

} // namespace vtest
