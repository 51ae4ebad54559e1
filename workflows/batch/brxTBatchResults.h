#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

class brxTCaptureStorage;
class brxTPropertyValues;

// The batch results list of the batch tab (pvBatchResults): eleven rows "BID:", "Job:" and
// "BD1:" to "BD9:" that mirror the active batch of the image storage. The values are drawn
// in the skin's active edit-font colour, the names in the colour profile's disabled-text
// colour. Without a list (the tab not built yet) every call does nothing.
class brxTBatchResults
{
public:
    static const QStringList &Names();
    static constexpr const char *JobRow = "Job:";

    explicit brxTBatchResults(brxTPropertyValues *AList = nullptr);
    ~brxTBatchResults();

    brxTPropertyValues *List() const;
    void SetList(brxTPropertyValues *AList);

    // Adds the eleven rows with empty values (at start).
    void InitBatchResults();
    void ClearBatchResults();
    // The storage's batch id, job and descriptions.
    void ShowBatchResults(const brxTCaptureStorage &AStorage);
    // A message in the "Job:" row ("Not found").
    void ShowJobMessage(const QString &AText);
    void ResetBatchResultsFormat();
    // The value shown in a row, empty without the list or the row.
    QString Value(const QString &AName) const;

private:
    void SetValue(const QString &AName, const QString &AText);

    QPointer<brxTPropertyValues> FList;
};
