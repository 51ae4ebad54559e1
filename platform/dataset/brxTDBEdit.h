#pragma once

#include <QLineEdit>

class brxTDataSource;
class brxTFieldDataLink;

// An edit bound to one field of a data source: it shows the field of the current row, and
// typing puts the dataset into editing (unless a row is being appended) and sets the field;
// an emptied edit sets it to null. The dataset's Post or Cancel ends the edit.
class brxTDBEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit brxTDBEdit(QWidget *AParent = nullptr);

    void SetDataSource(brxTDataSource *ASource);
    void SetDataField(const QString &AField);
    QString DataField() const;
    brxTFieldDataLink *DataLink() const { return FLink; }

private:
    void ShowField();
    void UserEdited(const QString &AText);

    brxTFieldDataLink *FLink; // owned through the edit
    bool FWriting = false;
};
