#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <deque>

// A trigger's log memo. The sound and motion logs put their newest line at the top, the
// web log appends at the bottom, and the TCP/IP and speech logs do both: most lines at the
// top, some at the bottom.
//
// The memo keeps the MaxLines most recent lines: a client flooding a trigger with lines
// costs no more memory than that. With lines at both ends the oldest sit in the middle,
// where the top lines meet the bottom ones, and that is where lines go.
class brxTTriggerLog : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int MaxLines = 1000;

    explicit brxTTriggerLog(QWidget *AParent = nullptr);

    void InsertTop(const QString &ALine);
    void Append(const QString &ALine);
    // The lines, top first.
    QStringList Lines() const;

private:
    // Forgets the ages once the memo was emptied (its Clear item, a server start).
    void Restart();
    void Trim();
    void RemoveLine(int AIndex);

    // The age of each line (higher is newer): the top lines from the top down, and the
    // bottom lines from their first down.
    std::deque<quint64> FTop;
    std::deque<quint64> FBottom;
    quint64 FNext = 0;
};
