#pragma once

#include "foundation/forms/brxTForm.h"

class TsPanel;

// The notice "Shutting down..." that stays on top of everything, centred on the main
// window, while the program closes.
class TfrmShuttingDown : public brxTForm
{
    Q_OBJECT

public:
    explicit TfrmShuttingDown(QWidget *AOwner = nullptr);

    TsPanel *lblMsg;
};

// Creates the notice (owned by the main window, freed with it), puts the translated
// "Shutting down" and "..." into it, centres it on the main window and shows it.
TfrmShuttingDown *ShowShuttingDown(QWidget *AHost);
// The notice; null until it is shown and once it is freed.
TfrmShuttingDown *frmShuttingDown();
