#pragma once

#include <QObject>
#include <QPointer>

class brxTDataSet;

// Connects controls to a dataset: its links follow whichever dataset the source points at,
// and the source passes the dataset's changes on to them while it is enabled. OnDataChange
// is the hook a window uses to follow the current row (a change of row, rows or values).
class brxTDataSource : public QObject
{
    Q_OBJECT

public:
    explicit brxTDataSource(QObject *AOwner = nullptr);

    brxTDataSet *DataSet() const;
    void SetDataSet(brxTDataSet *ADataSet);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AEnabled);

Q_SIGNALS:
    // For the links.
    void ActiveChanged();
    void DataSetChanged();
    void Scrolled();
    void RecordChanged();
    void StateChanged();
    // For windows: the current row, the rows or the current row's values changed.
    void OnDataChange();
    // The dataset began or ended editing.
    void OnStateChange();

private:
    void Relay(void (brxTDataSource::*ASignal)(), bool ADataChange);

    QPointer<brxTDataSet> FDataSet;
    QMetaObject::Connection FConnections[6];
    bool FEnabled = true;
};
