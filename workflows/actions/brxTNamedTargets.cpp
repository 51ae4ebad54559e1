/*
 * Looks up controls and methods of live windows by name and reads or sets their enabled and
 * checked state through Qt's meta-object system. An object of an unsuitable type gives false or is
 * left alone, and a failed method lookup gives an invalid QMetaMethod, so lookups can be chained
 * without checks in between.
 */
#include "workflows/actions/brxTNamedTargets.h"

#include "foundation/guistate/brxTGuiControlRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

QObject *brxTNamedTargets::Control(const QObject *AWindow, const char *AName)
{
    return AName ? brxTGuiControlRegistry::FindControl(AWindow, QString::fromLatin1(AName)) : nullptr;
}

bool brxTNamedTargets::IsEnabled(const QObject *AControl)
{
    if (const auto *widget = qobject_cast<const QWidget *>(AControl))
        return widget->isEnabled();
    if (const auto *action = qobject_cast<const QAction *>(AControl))
        return action->isEnabled();
    return false;
}

bool brxTNamedTargets::IsChecked(const QObject *AControl)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(AControl))
        return button->isChecked();
    if (const auto *action = qobject_cast<const QAction *>(AControl))
        return action->isChecked();
    return false;
}

void brxTNamedTargets::SetChecked(QObject *AControl, bool AChecked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(AControl))
        button->setChecked(AChecked);
    else if (auto *action = qobject_cast<QAction *>(AControl))
        action->setChecked(AChecked);
}

QMetaMethod brxTNamedTargets::Handler(const QObject *AObject, const char *AName, const char *AParameters)
{
    if (!AObject || !AName)
        return {};
    // indexOfMethod compares text exactly, so the signature is first brought to Qt's normal form:
    // "Pan" with "int, int" becomes "Pan(int,int)".
    const QByteArray signature =
        QMetaObject::normalizedSignature(QByteArray(AName) + '(' + QByteArray(AParameters) + ')');
    const QMetaObject *meta = AObject->metaObject();
    const int index = meta->indexOfMethod(signature.constData());
    if (index < 0)
        return {};
    const QMetaMethod method = meta->method(index);
    // The method table also holds signals; one that happens to match is refused, so that a lookup
    // cannot end in emitting it.
    return method.methodType() == QMetaMethod::Signal ? QMetaMethod() : method;
}
