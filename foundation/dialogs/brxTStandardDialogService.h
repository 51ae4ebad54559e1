#pragma once

#include "foundation/dialogs/brxTDialogService.h"

class QFileDialog;

// The program's dialog service: the platform's message boxes and file dialogs, and the
// program's own notice and input boxes, each run modally through RunModal.
class brxTStandardDialogService : public brxTDialogService
{
public:
    void ShowMessage(const brxTMessageRequest &ARequest) override;
    bool Confirm(const brxTConfirmRequest &ARequest) override;
    brxTNoticeAnswer ShowNotice(const brxTNoticeRequest &ARequest) override;
    std::optional<QString> InputString(const brxTInputStringRequest &ARequest) override;
    std::optional<int> InputInteger(const brxTInputIntegerRequest &ARequest) override;
    std::optional<double> InputFloat(const brxTInputFloatRequest &ARequest) override;
    std::optional<QString> OpenFileName(const brxTFileRequest &ARequest) override;
    std::optional<QString> SaveFileName(const brxTFileRequest &ARequest) override;
    std::optional<QString> SelectFolder(const brxTFileRequest &ARequest) override;
    // A dialog runs its own modal loop; any other window is made application-modal and
    // shown, and the call returns once it is hidden or destroyed.
    int RunModal(QWidget &AWindow) override;

private:
    template <class TBox, class TRequest>
    std::optional<decltype(TRequest::FValue)> RunNumberBox(const TRequest &ARequest);
    std::optional<QString> RunFileDialog(QFileDialog &ADialog);
};
