/*
 * Gives the process its own folder tree and points the XDG variables at it. The tree is owned by a
 * function-local static, so it outlasts the tests and goes when statics are destroyed.
 */
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace vtest {
namespace {
std::unique_ptr<QTemporaryDir> &Root()
{
    static std::unique_ptr<QTemporaryDir> root;
    return root;
}
} // namespace

void PrepareProcessEnvironment()
{
    // An empty value counts as not chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Root() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vantorix-test-XXXXXX"));
    const QString base = Root()->path();
    for (const char *sub : {"config", "data", "cache", "runtime", "pictures", "documents"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (base + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toUtf8());
    // The XDG rules want the runtime folder open to its owner alone, and Qt checks this.
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_PICTURES_DIR", (base + QStringLiteral("/pictures")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (base + QStringLiteral("/documents")).toUtf8());
}

// Read from the environment at each call, so a test that changes the variable sees its own value
// here.
QString ConfigFolder()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

} // namespace vtest
