#pragma once

#include "foundation/dialogs/brxTDialogService.h"
#include "tests/support/dialogs/ModalScript.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace vtest {

// Answers the program's dialogs without showing a window. Each question takes the next
// queued answer of its kind; a message needs none. Every request is recorded, in order,
// for the test to check. A question without a queued answer fails the test and counts as
// cancelled; an answer never asked for fails it when the service is freed.
class AnsweringDialogService : public brxTDialogService
{
public:
    enum class TKind
    {
        Message,
        Confirm,
        Notice,
        InputString,
        InputInteger,
        InputFloat,
        OpenFile,
        SaveFile,
        SelectFolder,
        Modal
    };

    struct TAsked
    {
        TKind FKind;
        // The request as the service received it; a modal run records the window's name.
        std::variant<brxTMessageRequest, brxTConfirmRequest, brxTNoticeRequest, brxTInputStringRequest,
                     brxTInputIntegerRequest, brxTInputFloatRequest, brxTFileRequest, QString>
            FRequest;
    };

    ~AnsweringDialogService() override;

    void AnswerConfirm(bool AYes) { FConfirms.push_back(AYes); }
    void AnswerNotice(bool AContinue, bool ADoNotShow) { FNotices.push_back({AContinue, ADoNotShow}); }
    // Nothing answers as cancelled.
    void AnswerString(std::optional<QString> AText) { FStrings.push_back(std::move(AText)); }
    void AnswerInteger(std::optional<int> AValue) { FIntegers.push_back(AValue); }
    void AnswerFloat(std::optional<double> AValue) { FFloats.push_back(AValue); }
    // Open, save and folder dialogs, in the order they are asked.
    void AnswerFile(std::optional<QString> APath) { FFiles.push_back(std::move(APath)); }
    // A window run modally is handed to the script (RunModalScript).
    void AnswerModal(ModalScript AScript) { FModals.push_back(std::move(AScript)); }
    // Runs AWhile while the next message is shown, as what happens in front of a modal
    // message (whose event loop runs meanwhile).
    void WhileNextMessageShown(std::function<void()> AWhile) { FWhileMessage.push_back(std::move(AWhile)); }

    const std::vector<TAsked> &Asked() const { return FAsked; }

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
    std::optional<QString> NextFile(TKind AKind, const brxTFileRequest &ARequest);

    std::vector<TAsked> FAsked;
    std::deque<bool> FConfirms;
    std::deque<brxTNoticeAnswer> FNotices;
    std::deque<std::optional<QString>> FStrings;
    std::deque<std::optional<int>> FIntegers;
    std::deque<std::optional<double>> FFloats;
    std::deque<std::optional<QString>> FFiles;
    std::deque<std::function<void()>> FWhileMessage;
    std::deque<ModalScript> FModals;
};

} // namespace vtest
