#pragma once

#include <QObject>
#include <QString>

class brxTReport;

// Saves a prepared report as a PDF file, every page, through the report's one painting
// path. The file is written under a temporary name and takes the target's place only once
// it is complete, so a failed export leaves an existing file as it was.
class brxTReportPdfExport : public QObject
{
    Q_OBJECT

public:
    explicit brxTReportPdfExport(QObject *AParent = nullptr);

    QString FFileName;
    QString FTitle; // empty: the report's title
    QString FAuthor;
    QString FSubject;
    QString FCreator;

    bool Export(brxTReport &AReport);
    QString ErrorText() const { return FErrorText; }

private:
    QByteArray XmpMetadata(const QString &ATitle) const;

    QString FErrorText;
};
