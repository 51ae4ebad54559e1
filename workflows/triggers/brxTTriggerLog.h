#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A trigger's log memo. The sound and motion logs put their newest line at the top, the
// speech log appends its recognitions at the bottom and inserts its state lines at the top.
class brxTTriggerLog : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit brxTTriggerLog(QWidget *AParent = nullptr);

    void InsertTop(const QString &ALine);
    void Append(const QString &ALine);
    // The lines, top first.
    QStringList Lines() const;
};
