#pragma once

#include <QString>
#include <QStringList>

// Captures that a run left under their temporary names: the program ended after a capture
// was written and before it was moved to its name. Each leftover ("IMG.jpgvzntmp") moves to
// its name beside it ("IMG.jpg"), or to the next duplicate name when that exists; one that
// cannot be moved there is copied into the fallback folders. Side pictures and sidecars
// are no captures and stay as they are.
class brxTCaptureRecovery
{
public:
    struct TRecovered
    {
        QString FLeftover;
        QString FKeptAs; // empty: it could be kept nowhere and stays where it is
    };

    // Looks at the files directly in each folder.
    static QList<TRecovered> Recover(const QStringList &AFolders, const QStringList &AFallbackFolders);
};
