#include "workflows/triggers/brxTTriggerLog.h"

#include <QTextCursor>

brxTTriggerLog::brxTTriggerLog(QWidget *AParent) : QPlainTextEdit(AParent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void brxTTriggerLog::InsertTop(const QString &ALine)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(document()->isEmpty() ? ALine : ALine + QLatin1Char('\n'));
}

void brxTTriggerLog::Append(const QString &ALine)
{
    appendPlainText(ALine);
}

QStringList brxTTriggerLog::Lines() const
{
    if (document()->isEmpty())
        return {};
    return toPlainText().split(QLatin1Char('\n'));
}
