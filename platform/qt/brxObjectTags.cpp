/*
 * Reads and writes an object's tag and name through Qt's property system, with a null object
 * giving a neutral result.
 */
#include "platform/qt/brxObjectTags.h"

#include <QObject>
#include <QVariant>

namespace brx {

int Tag(const QObject *AObject)
{
    if (!AObject)
        return 0;
    const QVariant value = AObject->property("Tag");
    return value.isValid() ? value.toInt() : 0;
}

void SetTag(QObject *AObject, int ATag)
{
    if (AObject)
        AObject->setProperty("Tag", ATag);
}

QString ComponentName(const QObject *AObject)
{
    if (!AObject)
        return QString();
    const QString name = AObject->objectName();
    return name.startsWith(QLatin1String("qt_")) ? QString() : name;
}

bool IsGraphicControl(const QObject *AObject)
{
    // inherits compares class names along the base classes, so subclasses of QLabel count too.
    return AObject && AObject->inherits("QLabel");
}

} // namespace brx
