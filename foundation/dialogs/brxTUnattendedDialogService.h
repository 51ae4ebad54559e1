#pragma once

#include "foundation/dialogs/brxTDialogService.h"

// The dialog service for a program that must end while nobody answers, such as at a
// logout: nothing waits for a user. Messages are written to standard error, questions are
// answered No, notices, input boxes and file dialogs are cancelled, and windows are not
// run at all.
class brxTUnattendedDialogService : public brxTDialogService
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
    int RunModal(QWidget &AWindow) override;

private:
    // One line: the caption, then the lines, joined by " | ".
    void Write(const brxTDialogText &AText);
};
