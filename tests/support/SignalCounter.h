#pragma once

#include <QObject>

namespace vtest {

// Counts how often a signal is emitted while the counter lives.
class SignalCounter
{
public:
    template <typename TSender, typename TSignal>
    SignalCounter(const TSender *ASender, TSignal ASignal)
        : FConnection(QObject::connect(ASender, ASignal, [this] { ++FCount; }))
    {}
    ~SignalCounter() { QObject::disconnect(FConnection); }
    SignalCounter(const SignalCounter &) = delete;
    SignalCounter &operator=(const SignalCounter &) = delete;

    int count() const { return FCount; }
    void clear() { FCount = 0; }

private:
    int FCount = 0;
    QMetaObject::Connection FConnection;
};

} // namespace vtest
