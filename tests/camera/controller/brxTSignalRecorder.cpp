/*
 * Connects one slot without arguments, which fits any signal, to the signals that the object's
 * most derived class declares, and looks up the name at each emission.
 */
#include "tests/camera/controller/brxTSignalRecorder.h"

#include <QMetaMethod>

brxTSignalRecorder::brxTSignalRecorder(QObject *ASource)
{
    const QMetaObject *meta = ASource->metaObject();
    const QMetaMethod hit = metaObject()->method(metaObject()->indexOfSlot("Hit()"));
    // The source's own signals, not QObject's.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            connect(ASource, method, this, hit);
    }
}

void brxTSignalRecorder::Hit()
{
    // sender() is null outside a signal's call, so Hit must not be called directly.
    FNames.append(QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()));
}
