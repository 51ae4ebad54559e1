#pragma once

#include <QObject>
#include <QString>

// Keeps characters that a path cannot hold out of a template edit while the user types;
// pasted text is not filtered (the path preview then reads "Invalid path characters").
class brxTTemplateKeyFilter : public QObject
{
    Q_OBJECT

public:
    // The folder edit refuses the double quote, asterisk, comma, backslash, semicolon, both
    // angle brackets, question mark and vertical bar; the file-name edit also the colon
    // and the slash, the folder separator.
    static const QString &FolderRejects();
    static const QString &FileNameRejects();

    brxTTemplateKeyFilter(const QString &ARejected, QObject *AParent);

    bool Rejects(QChar ACharacter) const { return FRejected.contains(ACharacter); }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QString FRejected;
};
