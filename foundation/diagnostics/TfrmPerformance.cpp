/*
 * Shows timing dumps in a log window by registering itself as the output of a brxTPerformance. A
 * dump comes back through Add and LineBreak, which append to the log, and the destructor withdraws
 * the registration.
 */
#include "foundation/diagnostics/TfrmPerformance.h"

#include "foundation/diagnostics/brxTPerformance.h"
#include "foundation/forms/brxShowToolWindow.h"
#include "foundation/widgets/TsButton.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace {
QPointer<TfrmPerformance> GPerformance;
} // namespace

TfrmPerformance::TfrmPerformance(QWidget *AOwner) : TfrmPerformance(brxPerformance(), AOwner) {}

// The counters are borrowed and must outlive the window. With none, the window still opens, but
// its Dump button does nothing.
TfrmPerformance::TfrmPerformance(brxTPerformance *ACounters, QWidget *AOwner)
    : brxTLogForm(QStringLiteral("frmPerformance"), QStringLiteral("Performance"), AOwner), FCounters(ACounters)
{
    QPalette palette = memLog->palette();
    palette.setColor(QPalette::Base, QColor(0x1A, 0x1A, 0x1A));
    palette.setColor(QPalette::Text, QColor(0xC4, 0xC4, 0xC4));
    memLog->setPalette(palette);
    btnDump = AddFooterButton(QStringLiteral("btnDump"), QStringLiteral("Dump"));
    if (FCounters) {
        FCounters->SetOutput(this);
        connect(btnDump, &QPushButton::clicked, this, [this] { FCounters->DumpAll(); });
    }
}

TfrmPerformance::~TfrmPerformance()
{
    // Another output may have been set since, and that registration must stay; this window's own
    // must go, or a later dump would call a destroyed object.
    if (FCounters && FCounters->Output() == this)
        FCounters->SetOutput(nullptr);
}

void TfrmPerformance::Add(const QString &ATest, const QString &AItem, qint64 AElapsed, qint32 AHits)
{
    AppendLine(brxTPerformance::DumpLine(ATest, AItem, AElapsed, AHits));
}

void TfrmPerformance::LineBreak()
{
    AppendLine(QString());
}

TfrmPerformance *ShowPerformance(brxTMainForm *AHost)
{
    return brxShowToolWindow(GPerformance, AHost);
}

TfrmPerformance *frmPerformance()
{
    return GPerformance;
}
