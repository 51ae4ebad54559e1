#include "mainwindow/capture/brxTTemplateKeyFilter.h"

#include <QKeyEvent>

const QString &brxTTemplateKeyFilter::FolderRejects()
{
    // The folder separator here is "/", so the backslash takes the place of the slash.
    static const QString rejects = QStringLiteral("\"*,\\;<>?|");
    return rejects;
}

const QString &brxTTemplateKeyFilter::FileNameRejects()
{
    static const QString rejects = FolderRejects() + QStringLiteral(":/");
    return rejects;
}

brxTTemplateKeyFilter::brxTTemplateKeyFilter(const QString &ARejected, QObject *AParent)
    : QObject(AParent), FRejected(ARejected)
{}

bool brxTTemplateKeyFilter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(AEvent)->text();
        if (text.size() == 1 && Rejects(text.at(0)))
            return true; // the key is swallowed
    }
    return QObject::eventFilter(AWatched, AEvent);
}
