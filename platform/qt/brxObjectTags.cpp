#include "platform/qt/brxObjectTags.h"

#include <QObject>
#include <QStringList>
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

QString FullName(const QObject *AObject)
{
    QStringList parts;
    for (const QObject *o = AObject; o; o = o->parent()) {
        if (!o->objectName().isEmpty())
            parts.prepend(o->objectName());
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace brx
