#pragma once

#include "foundation/diagnostics/brxTLogForm.h"

class brxTMainForm;

// The repository debugging window: the step lines of the thumbnail workers, which the
// main window forwards while the window exists, oldest at the top.
class TfrmRepositoryDebug : public brxTLogForm
{
    Q_OBJECT

public:
    explicit TfrmRepositoryDebug(QWidget *AOwner = nullptr);

    void Add(const QString &AMsg);
};

TfrmRepositoryDebug *ShowRepositoryDebug(brxTMainForm *AHost);
TfrmRepositoryDebug *frmRepositoryDebug();
