/*
 * Puts TMPDIR back to the value read at construction, so overlapping scopes must end in reverse
 * order of their creation.
 */
#include "tests/support/ScopedTempDir.h"

#include <QDir>

namespace vtest {

ScopedTempDir::ScopedTempDir() : FSaved(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", FFolder.Path().toLocal8Bit());
}

ScopedTempDir::~ScopedTempDir()
{
    qputenv("TMPDIR", FSaved);
}

QStringList ScopedTempDir::TemporaryFiles() const
{
    return QDir(FFolder.Path()).entryList({QStringLiteral("tmp*")}, QDir::Files);
}

} // namespace vtest
