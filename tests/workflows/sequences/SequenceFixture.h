#pragma once

#include "tests/camera/controller/brxTCamControllerFixture.h"

#include <QStringList>

#include <string>


// The controller fixture with the commands a sequence queued written out one a line:
// "WORD 'text' (readable) @ms", the due time in milliseconds from the fixture's "now"
// (none for a command that runs when its turn comes).
class SequenceFixture : public brxTCamControllerFixture
{
protected:
    // Connects and forgets what the connection queued.
    void ConnectBody(brxTBody ABody);
    // Marks the start of the commands Queued() lists: a comment queued behind everything
    // queued so far, whose report comes after theirs.
    void Mark();
    // Waits until ACount commands have been added since the mark and lists them.
    QStringList Queued(int ACount);
    // The same as one text, one command a line, which a failed comparison prints readably.
    std::string QueuedText(int ACount) { return Lines(Queued(ACount)); }
    static std::string Lines(const QStringList &ALines) { return ALines.join(QLatin1Char('\n')).toStdString(); }
    // Every command added since the mark carried script id -1.
    bool AllScriptIdsMinusOne() const;

    double FBase = 0;
    size_t FMark = 0;
    int FMarks = 0;
};
