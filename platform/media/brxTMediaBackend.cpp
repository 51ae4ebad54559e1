/*
 * Finds the installed Qt Multimedia backends from their plugin metadata and settles on one through
 * the environment variable that Qt reads. Select compares its candidates with the list from
 * Installed, so it doesn't return a key without a plugin behind it.
 */
#include "platform/media/brxTMediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

constexpr const char *BackendVariable = "QT_MEDIA_BACKEND";
// What a backend plugin declares itself as.
const QLatin1String BackendInterface("org.qt-project.Qt.QPlatformMediaPlugin");

} // namespace

QStringList brxTMediaBackend::Installed()
{
    QStringList keys;
    for (const QString &path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QStringLiteral("/multimedia"));
        for (const QString &file : folder.entryList(QDir::Files)) {
            // Reads the plugin's metadata only; the library is not started.
            const QJsonObject meta = QPluginLoader(folder.filePath(file)).metaData();
            if (meta.value(QStringLiteral("IID")).toString() != BackendInterface)
                continue;
            const QJsonArray names = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            // The same plugin may turn up in several library paths; its key is listed once.
            for (const QJsonValue &name : names)
                if (!keys.contains(name.toString()))
                    keys << name.toString();
        }
    }
    return keys;
}

QString brxTMediaBackend::Select()
{
    const QStringList installed = Installed();
    const QString named = qEnvironmentVariable(BackendVariable);
    // A named backend that isn't installed gives an empty result with no fallback, and the
    // variable is left as it was.
    if (!named.isEmpty())
        return installed.contains(named) ? named : QString();
    QStringList order{QStringLiteral("ffmpeg"), QStringLiteral("gstreamer")};
    for (const QString &key : installed)
        if (!order.contains(key))
            order << key;
    for (const QString &key : order)
        if (installed.contains(key)) {
            // Besides steering Qt, this makes a later call take the named branch and return the
            // same key.
            qputenv(BackendVariable, key.toUtf8());
            return key;
        }
    return {};
}
