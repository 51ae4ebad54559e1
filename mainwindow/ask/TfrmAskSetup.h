#pragma once

#include "foundation/forms/brxTForm.h"

class QLineEdit;
class QPushButton;
class TAskItem;

// Edits the title of one Ask field. The window keeps its place in the registry values
// "frmAskSetupLeft" and "frmAskSetupTop".
class TfrmAskSetup : public brxTForm
{
    Q_OBJECT

public:
    static constexpr int TitleMaxLength = 64;

    explicit TfrmAskSetup(QWidget *AOwner = nullptr);

    // The field edited; not owned, and it must outlive the window's showing.
    void SetAskItem(TAskItem *AItem) { FAskItem = AItem; }
    TAskItem *AskItem() const { return FAskItem; }

    QLineEdit *edtTitle;
    QPushButton *btnClose;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    void FormShow();
    void FormClose();

    TAskItem *FAskItem = nullptr;
};
