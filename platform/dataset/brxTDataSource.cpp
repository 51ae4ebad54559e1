/*
 * Passes a dataset's signals on as the source's own through one gate, Relay(), which drops them
 * while the source is disabled. Changes of row, rows or values are followed by OnDataChange, a
 * change of editing state by OnStateChange instead. Pointing at another dataset, losing it or
 * being enabled again is announced as ActiveChanged.
 */
#include "platform/dataset/brxTDataSource.h"

#include "platform/dataset/brxTDataSet.h"

brxTDataSource::brxTDataSource(QObject *AOwner) : QObject(AOwner)
{}

brxTDataSet *brxTDataSource::DataSet() const
{
    return FDataSet;
}

void brxTDataSource::Relay(void (brxTDataSource::*ASignal)(), bool ADataChange)
{
    if (!FEnabled)
        return;
    Q_EMIT(this->*ASignal)();
    if (ADataChange)
        Q_EMIT OnDataChange();
}

void brxTDataSource::SetDataSet(brxTDataSet *ADataSet)
{
    if (FDataSet == ADataSet)
        return;
    // The old links go first, or a dataset no longer pointed at would still be relayed.
    // Disconnecting a connection that was never made does nothing.
    for (auto &connection : FConnections)
        disconnect(connection);
    FDataSet = ADataSet;
    if (ADataSet) {
        FConnections[0] = connect(ADataSet, &brxTDataSet::ActiveChanged, this,
                                  [this] { Relay(&brxTDataSource::ActiveChanged, true); });
        FConnections[1] = connect(ADataSet, &brxTDataSet::DataSetChanged, this,
                                  [this] { Relay(&brxTDataSource::DataSetChanged, true); });
        FConnections[2] = connect(ADataSet, &brxTDataSet::Scrolled, this,
                                  [this] { Relay(&brxTDataSource::Scrolled, true); });
        FConnections[3] = connect(ADataSet, &brxTDataSet::RecordChanged, this,
                                  [this] { Relay(&brxTDataSource::RecordChanged, true); });
        FConnections[4] = connect(ADataSet, &brxTDataSet::StateChanged, this, [this] {
            Relay(&brxTDataSource::StateChanged, false);
            // Relay() does not tell whether it passed the signal on, so the flag is tested again
            // here.
            if (FEnabled)
                Q_EMIT OnStateChange();
        });
        // A dataset that goes away leaves the source pointing at nothing.
        FConnections[5] = connect(ADataSet, &QObject::destroyed, this,
                                  [this] { Relay(&brxTDataSource::ActiveChanged, true); });
    }
    Relay(&brxTDataSource::ActiveChanged, true);
}

void brxTDataSource::SetEnabled(bool AEnabled)
{
    if (FEnabled == AEnabled)
        return;
    FEnabled = AEnabled;
    // FEnabled is already false when disabling, so Relay() would swallow this signal; it is
    // emitted directly, without OnDataChange.
    if (FEnabled)
        Relay(&brxTDataSource::ActiveChanged, true);
    else
        Q_EMIT ActiveChanged();
}
