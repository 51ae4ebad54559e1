/*
 * Keeps the memo's text and a number for the age of each added line in step. Adding at either end
 * first calls Restart, which drops the ages if the text was emptied, and ends with Trim, which
 * removes text and age together.
 */
#include "workflows/triggers/brxTTriggerLog.h"

#include <QTextBlock>
#include <QTextCursor>

brxTTriggerLog::brxTTriggerLog(QWidget *AParent) : QPlainTextEdit(AParent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void brxTTriggerLog::InsertTop(const QString &ALine)
{
    Restart();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    // The line break is added only when text follows; otherwise the first line would leave a blank
    // one below it.
    cursor.insertText(document()->isEmpty() ? ALine : ALine + QLatin1Char('\n'));
    FTop.push_front(FNext++);
    Trim();
}

void brxTTriggerLog::Append(const QString &ALine)
{
    Restart();
    appendPlainText(ALine);
    FBottom.push_back(FNext++);
    Trim();
}

QStringList brxTTriggerLog::Lines() const
{
    if (document()->isEmpty())
        return {};
    return toPlainText().split(QLatin1Char('\n'));
}

void brxTTriggerLog::Restart()
{
    if (!document()->isEmpty())
        return;
    FTop.clear();
    FBottom.clear();
}

void brxTTriggerLog::Trim()
{
    while (FTop.size() + FBottom.size() > std::size_t(MaxLines)) {
        // The oldest line is the last of the top ones or the first of the bottom ones.
        if (FBottom.empty() || (!FTop.empty() && FTop.back() < FBottom.front())) {
            // With 3 top and 2 bottom lines, the last top line is block 2 and the first bottom
            // line is block 3.
            RemoveLine(int(FTop.size()) - 1);
            FTop.pop_back();
        } else {
            RemoveLine(int(FTop.size()));
            FBottom.pop_front();
        }
    }
}

void brxTTriggerLog::RemoveLine(int AIndex)
{
    const QTextBlock block = document()->findBlockByNumber(AIndex);
    QTextCursor cursor(block);
    if (block.next().isValid()) {
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    } else {
        // The last line takes the line end before it.
        cursor.movePosition(QTextCursor::EndOfBlock);
        // A block's length counts its line end: "abc" at position 0 has length 4, so the selection
        // reaches back to 3.
        cursor.setPosition(block.previous().isValid() ? block.previous().position() + block.previous().length() - 1
                                                      : block.position(),
                           QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}
