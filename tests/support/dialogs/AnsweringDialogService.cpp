/*
 * Stands in for the user by answering dialog requests from queues filled beforehand. Each request
 * is recorded first and then takes the front entry of its queue through Next, so a request that
 * finds no answer still appears in the record. Order matters within a queue but not between
 * queues. Modal windows are the exception to plain answers: their queued script is run on the real
 * window.
 */
#include "tests/support/dialogs/AnsweringDialogService.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace vtest {

namespace {

// The next answer of a queue, or the cancelling answer when none is left.
template <class T> T Next(std::deque<T> &AQueue, T ACancel, const QString &AWhat)
{
    // A non-fatal failure lets the code under test carry on as if the user had cancelled. A queued
    // empty optional also cancels, but without failing the test.
    if (AQueue.empty()) {
        ADD_FAILURE() << "no answer queued for " << AWhat.toStdString();
        return ACancel;
    }
    // The swap takes the answer out without copying it and leaves the cancelling value in the slot
    // about to be popped.
    std::swap(ACancel, AQueue.front());
    AQueue.pop_front();
    return ACancel;
}

} // namespace

AnsweringDialogService::~AnsweringDialogService()
{
    // Counts leftovers over all queues: two confirmations queued and one asked leaves 1, which
    // fails the test.
    const std::size_t unused = FConfirms.size() + FNotices.size() + FStrings.size() + FIntegers.size() +
                               FFloats.size() + FFiles.size() + FModals.size() + FWhileMessage.size();
    EXPECT_EQ(unused, 0u) << "answers queued but never asked for";
}

void AnsweringDialogService::ShowMessage(const brxTMessageRequest &ARequest)
{
    FAsked.push_back({TKind::Message, ARequest});
    // Messages have nothing to answer, so an empty queue is no failure here.
    if (FWhileMessage.empty())
        return;
    // Taken off the queue before it runs, because the callback may itself cause another message,
    // which must get the following entry and not this one again.
    const std::function<void()> whileShown = std::move(FWhileMessage.front());
    FWhileMessage.pop_front();
    whileShown();
}

bool AnsweringDialogService::Confirm(const brxTConfirmRequest &ARequest)
{
    FAsked.push_back({TKind::Confirm, ARequest});
    return Next(FConfirms, false, QStringLiteral("the question ") + ARequest.Caption());
}

brxTNoticeAnswer AnsweringDialogService::ShowNotice(const brxTNoticeRequest &ARequest)
{
    FAsked.push_back({TKind::Notice, ARequest});
    return Next(FNotices, brxTNoticeAnswer{}, QStringLiteral("the notice ") + ARequest.Caption());
}

std::optional<QString> AnsweringDialogService::InputString(const brxTInputStringRequest &ARequest)
{
    FAsked.push_back({TKind::InputString, ARequest});
    return Next(FStrings, std::optional<QString>(), QStringLiteral("the text input ") + ARequest.Caption());
}

std::optional<int> AnsweringDialogService::InputInteger(const brxTInputIntegerRequest &ARequest)
{
    FAsked.push_back({TKind::InputInteger, ARequest});
    return Next(FIntegers, std::optional<int>(), QStringLiteral("the integer input ") + ARequest.Caption());
}

std::optional<double> AnsweringDialogService::InputFloat(const brxTInputFloatRequest &ARequest)
{
    FAsked.push_back({TKind::InputFloat, ARequest});
    return Next(FFloats, std::optional<double>(), QStringLiteral("the number input ") + ARequest.Caption());
}

// The three file dialogs share one queue, so answers must be queued in the order the dialogs come,
// whatever their kind; AKind only tells them apart in the record.
std::optional<QString> AnsweringDialogService::NextFile(TKind AKind, const brxTFileRequest &ARequest)
{
    FAsked.push_back({AKind, ARequest});
    return Next(FFiles, std::optional<QString>(), QStringLiteral("the file dialog ") + ARequest.FCaption);
}

std::optional<QString> AnsweringDialogService::OpenFileName(const brxTFileRequest &ARequest)
{
    return NextFile(TKind::OpenFile, ARequest);
}

std::optional<QString> AnsweringDialogService::SaveFileName(const brxTFileRequest &ARequest)
{
    return NextFile(TKind::SaveFile, ARequest);
}

std::optional<QString> AnsweringDialogService::SelectFolder(const brxTFileRequest &ARequest)
{
    return NextFile(TKind::SelectFolder, ARequest);
}

int AnsweringDialogService::RunModal(QWidget &AWindow)
{
    FAsked.push_back({TKind::Modal, AWindow.objectName()});
    // Next has removed the script before it starts, so a modal window opened from inside it takes
    // the following one. With none queued, the empty script just gets the window closed.
    return RunModalScript(
        AWindow, Next(FModals, ModalScript(), QStringLiteral("the modal window ") + AWindow.objectName()));
}

} // namespace vtest
