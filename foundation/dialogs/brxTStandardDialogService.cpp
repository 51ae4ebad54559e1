/*
 * Answers each dialog request by building a window on the stack, running it modally and turning
 * its result into a plain value. DialogParent picks the owner, the Prepare helpers fill in the Qt
 * dialogs, and RunModal is the one place where a modal loop starts. An empty optional means the
 * user gave no answer.
 */
#include "foundation/dialogs/brxTStandardDialogService.h"

#include "foundation/dialogs/TfrmInputBoxFloat.h"
#include "foundation/dialogs/TfrmInputBoxInteger.h"
#include "foundation/dialogs/TfrmInputBoxString.h"
#include "foundation/dialogs/TfrmShowNotice.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// Ends a modal loop when the watched window is hidden.
class THideWatcher : public QObject
{
public:
    // The filter needs no removal: Qt drops it when the watcher is destroyed.
    THideWatcher(QWidget &AWindow, QEventLoop &ALoop) : FLoop(ALoop) { AWindow.installEventFilter(this); }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        // Hide arrives after close() as well as hide(), while a refused close sends none and so
        // keeps the loop running.
        if (AEvent->type() == QEvent::Hide)
            FLoop.quit();
        // The base class returns false, so the window still receives the event itself.
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    QEventLoop &FLoop;
};

// A modal window comes first, so that a question raised from an open dialog belongs to that
// dialog. With no active window the result is null and the new dialog has no parent.
QWidget *DialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The platform's message box: the caption and the joined lines as plain text.
void PrepareMessageBox(QMessageBox &ABox, const brxTDialogText &AText, QMessageBox::Icon AIcon)
{
    ABox.setWindowTitle(AText.Caption());
    ABox.setTextFormat(Qt::PlainText);
    // The text reaches the box with \n as its line break, whichever of the two the joined lines
    // use.
    ABox.setText(DlgJoinLines(AText.FLines).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ABox.setIcon(AIcon);
}

void PrepareFileDialog(QFileDialog &ADialog, const brxTFileRequest &ARequest, QFileDialog::FileMode AMode)
{
    // The program's own dialog: skinned like the rest and answerable in tests.
    ADialog.setOption(QFileDialog::DontUseNativeDialog);
    ADialog.setWindowTitle(ARequest.FCaption);
    if (!ARequest.FFilter.isEmpty())
        ADialog.setNameFilter(ARequest.FFilter);
    if (!ARequest.FPath.isEmpty()) {
        // An existing folder is simply opened. Any other path is split: for "/data/a.txt" the
        // dialog opens "/data" with "a.txt" as the selected name, even if that file does not exist
        // yet.
        const QFileInfo path(ARequest.FPath);
        if (path.isDir()) {
            ADialog.setDirectory(path.absoluteFilePath());
        } else {
            ADialog.setDirectory(path.absolutePath());
            ADialog.selectFile(path.fileName());
        }
    }
    ADialog.setFileMode(AMode);
}

} // namespace

void brxTStandardDialogService::ShowMessage(const brxTMessageRequest &ARequest)
{
    QMessageBox box(DialogParent());
    PrepareMessageBox(box, ARequest, QMessageBox::NoIcon);
    box.addButton(TranslateText(QStringLiteral("OK")), QMessageBox::AcceptRole);
    RunModal(box);
}

bool brxTStandardDialogService::Confirm(const brxTConfirmRequest &ARequest)
{
    QMessageBox box(DialogParent());
    PrepareMessageBox(box, ARequest, QMessageBox::Question);
    QPushButton *yes = box.addButton(TranslateText(QStringLiteral("Yes")), QMessageBox::YesRole);
    QPushButton *no = box.addButton(TranslateText(QStringLiteral("No")), QMessageBox::NoRole);
    // Enter answers Yes; Escape and the title bar's close button count as No.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    RunModal(box);
    // The buttons are custom ones, so the clicked pointer is compared; the number exec() returns
    // does not identify them.
    return box.clickedButton() == yes;
}

brxTNoticeAnswer brxTStandardDialogService::ShowNotice(const brxTNoticeRequest &ARequest)
{
    TfrmShowNotice notice(ARequest.FLines, ARequest.FCallerRect, DialogParent());
    const bool continued = RunModal(notice) == QDialog::Accepted;
    // The tick is read whether or not the user continued, so a cancelled notice reports it too.
    return {continued, notice.DoNotShow()};
}

std::optional<QString> brxTStandardDialogService::InputString(const brxTInputStringRequest &ARequest)
{
    TfrmInputBoxString box(ARequest.FLines, ARequest.FCallerRect, ARequest.FMaxLength, ARequest.FText,
                           ARequest.FFileNameRestrictions, DialogParent());
    // Cancelling gives nullopt rather than an empty string, so callers can tell it from a text.
    if (RunModal(box) != QDialog::Accepted)
        return std::nullopt;
    return box.Text();
}

// Shared by the integer and float boxes. TBox must take its arguments in this order and leave the
// accepted number in FVal; the result type follows the request's FValue, so int or double.
template <class TBox, class TRequest>
std::optional<decltype(TRequest::FValue)> brxTStandardDialogService::RunNumberBox(const TRequest &ARequest)
{
    TBox box(ARequest.FLines, ARequest.FCallerRect, ARequest.FMinVal, ARequest.FMaxVal, ARequest.FValue,
             DialogParent());
    if (RunModal(box) != QDialog::Accepted)
        return std::nullopt;
    return box.FVal;
}

std::optional<int> brxTStandardDialogService::InputInteger(const brxTInputIntegerRequest &ARequest)
{
    return RunNumberBox<TfrmInputBoxInteger>(ARequest);
}

std::optional<double> brxTStandardDialogService::InputFloat(const brxTInputFloatRequest &ARequest)
{
    return RunNumberBox<TfrmInputBoxFloat>(ARequest);
}

std::optional<QString> brxTStandardDialogService::RunFileDialog(QFileDialog &ADialog)
{
    if (RunModal(ADialog) != QDialog::Accepted)
        return std::nullopt;
    // The list is checked before first(), which must not be called on an empty one.
    const QStringList files = ADialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}

std::optional<QString> brxTStandardDialogService::OpenFileName(const brxTFileRequest &ARequest)
{
    QFileDialog dialog(DialogParent());
    PrepareFileDialog(dialog, ARequest, QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return RunFileDialog(dialog);
}

std::optional<QString> brxTStandardDialogService::SaveFileName(const brxTFileRequest &ARequest)
{
    QFileDialog dialog(DialogParent());
    PrepareFileDialog(dialog, ARequest, QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ARequest.FDefaultExt);
    // The question about replacing a file goes through this service like every other.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Answering No to the replace question runs the same dialog object again, so the user can
    // choose another name; Cancel in the file dialog leaves the loop.
    for (;;) {
        const std::optional<QString> file = RunFileDialog(dialog);
        // Two cases end here without a question: a cancelled dialog, returned as nullopt, and a
        // path where nothing exists yet.
        if (!file || !QFileInfo::exists(*file))
            return file;
        const QString name = QFileInfo(*file).fileName();
        // The text is translated while %1 is still in it, so one translation serves every file
        // name.
        if (Confirm({{{ARequest.FCaption, TranslateText(QStringLiteral("%1 already exists.")).arg(name),
                       TranslateText(QStringLiteral("Do you want to replace it?"))},
                      QRect()}}))
            return file;
    }
}

std::optional<QString> brxTStandardDialogService::SelectFolder(const brxTFileRequest &ARequest)
{
    QFileDialog dialog(DialogParent());
    PrepareFileDialog(dialog, ARequest, QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return RunFileDialog(dialog);
}

// Only a QDialog has a result code to return. Other windows give 0 and keep their result
// themselves, as brxTForm does in FModalResult.
int brxTStandardDialogService::RunModal(QWidget &AWindow)
{
    if (auto *dialog = qobject_cast<QDialog *>(&AWindow))
        return dialog->exec();
    // The window may be deleted while the loop runs; the guarded pointer then turns null and the
    // modality is not restored.
    QPointer<QWidget> window(&AWindow);
    const Qt::WindowModality modality = AWindow.windowModality();
    // Qt applies a change of modality only when a window is shown, so this has to come before
    // show().
    AWindow.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Declared after the loop, so it is destroyed first and its reference to the loop stays valid.
    THideWatcher watcher(AWindow, loop);
    QObject::connect(&AWindow, &QObject::destroyed, &loop, &QEventLoop::quit);
    AWindow.show();
    // A window that closed itself while being shown has already sent its Hide, and quit() before
    // exec() has no effect, so the loop would never end.
    if (AWindow.isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (window)
        window->setWindowModality(modality);
    return 0;
}
