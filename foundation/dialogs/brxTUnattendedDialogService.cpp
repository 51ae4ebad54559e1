/*
 * Gives every request an immediate answer, without showing a window or starting an event loop.
 * Messages, questions and notices leave a line on standard error through Write; input and file
 * requests return nullopt without leaving one.
 */
#include "foundation/dialogs/brxTUnattendedDialogService.h"

#include <cstdio>

void brxTUnattendedDialogService::Write(const brxTDialogText &AText)
{
    // The text is passed as an argument and not as the format, so a percent sign in it prints as
    // it is.
    std::fprintf(stderr, "%s\n", AText.FLines.join(QStringLiteral(" | ")).toLocal8Bit().constData());
    std::fflush(stderr);
}

void brxTUnattendedDialogService::ShowMessage(const brxTMessageRequest &ARequest)
{
    Write(ARequest);
}

bool brxTUnattendedDialogService::Confirm(const brxTConfirmRequest &ARequest)
{
    Write(ARequest);
    return false;
}

brxTNoticeAnswer brxTUnattendedDialogService::ShowNotice(const brxTNoticeRequest &ARequest)
{
    Write(ARequest);
    return {};
}

std::optional<QString> brxTUnattendedDialogService::InputString(const brxTInputStringRequest &)
{
    return std::nullopt;
}

std::optional<int> brxTUnattendedDialogService::InputInteger(const brxTInputIntegerRequest &)
{
    return std::nullopt;
}

std::optional<double> brxTUnattendedDialogService::InputFloat(const brxTInputFloatRequest &)
{
    return std::nullopt;
}

std::optional<QString> brxTUnattendedDialogService::OpenFileName(const brxTFileRequest &)
{
    return std::nullopt;
}

std::optional<QString> brxTUnattendedDialogService::SaveFileName(const brxTFileRequest &)
{
    return std::nullopt;
}

std::optional<QString> brxTUnattendedDialogService::SelectFolder(const brxTFileRequest &)
{
    return std::nullopt;
}

int brxTUnattendedDialogService::RunModal(QWidget &)
{
    // Since the window never runs, brxTForm::ShowModal finds its result still mrNone and returns
    // mrCancel.
    return 0;
}
