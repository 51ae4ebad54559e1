#pragma once

#include "foundation/diagnostics/brxTLogForm.h"
#include "foundation/diagnostics/brxTPerformanceOutput.h"

class brxTMainForm;
class brxTPerformance;

// The performance window: the dumps of the program's timing counters, light grey on dark.
// While it exists the counters dump into it; "Dump" dumps every test.
class TfrmPerformance : public brxTLogForm, public brxTPerformanceOutput
{
    Q_OBJECT

public:
    // ACounters: the counters it shows; none means the program's (brxPerformance()).
    explicit TfrmPerformance(QWidget *AOwner = nullptr);
    TfrmPerformance(brxTPerformance *ACounters, QWidget *AOwner);
    ~TfrmPerformance() override;

    void Add(const QString &ATest, const QString &AItem, qint64 AElapsed, qint32 AHits) override;
    void LineBreak() override;

    TsButton *btnDump;

private:
    brxTPerformance *FCounters;
};

TfrmPerformance *ShowPerformance(brxTMainForm *AHost);
TfrmPerformance *frmPerformance();
