#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

// What a message, question, notice or input box shows: FLines[0] is the caption, the
// others are the lines of the message, each translated by the caller. FCallerRect is the
// calling window's rectangle (empty when the caller gave none).
struct brxTDialogText
{
    QStringList FLines;
    QRect FCallerRect;

    QString Caption() const { return FLines.value(0); }
    QStringList Lines() const { return FLines.mid(1); }
};

struct brxTMessageRequest : brxTDialogText
{
};

struct brxTConfirmRequest : brxTDialogText
{
};

struct brxTNoticeRequest : brxTDialogText
{
    QString FNoticeName; // names the notice for the callers that pass a name instead of a rectangle
};

struct brxTNoticeAnswer
{
    bool FContinue = false;  // Continue was chosen
    bool FDoNotShow = false; // "Do not show this again", whichever way the notice closed
};

struct brxTInputStringRequest : brxTDialogText
{
    int FMaxLength = 0;
    QString FText;                      // the text the box starts with
    bool FFileNameRestrictions = false; // the characters a file name may not hold cannot be entered
};

struct brxTInputIntegerRequest : brxTDialogText
{
    int FMinVal = 0;
    int FMaxVal = 0;
    int FValue = 0;
};

struct brxTInputFloatRequest : brxTDialogText
{
    double FMinVal = 0;
    double FMaxVal = 0;
    double FValue = 0;
};

struct brxTFileRequest
{
    QString FCaption;
    QString FPath;       // the folder to start in, or a file in it to preselect
    QString FFilter;     // "Images (*.jpg *.cr2);;All files (*)"; empty: every file
    QString FDefaultExt; // added to a saved name typed without one ("pdf")
};

// Every message box, question, notice, input box, file and folder dialog of the program,
// and every modal run of a window, goes through the one installed service. The program
// runs the standard service, which shows the real windows; tests install a service that
// answers, so nothing waits for a user. Main thread only.
class brxTDialogService
{
public:
    virtual ~brxTDialogService() = default;

    // A message with one OK button and no icon.
    virtual void ShowMessage(const brxTMessageRequest &ARequest) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool Confirm(const brxTConfirmRequest &ARequest) = 0;
    // A notice with Continue, Cancel and "Do not show this again".
    virtual brxTNoticeAnswer ShowNotice(const brxTNoticeRequest &ARequest) = 0;
    // The trimmed text, integer or number chosen with OK; nothing when cancelled.
    virtual std::optional<QString> InputString(const brxTInputStringRequest &ARequest) = 0;
    virtual std::optional<int> InputInteger(const brxTInputIntegerRequest &ARequest) = 0;
    virtual std::optional<double> InputFloat(const brxTInputFloatRequest &ARequest) = 0;
    // The chosen path; nothing when cancelled. Saving asks before it replaces a file.
    virtual std::optional<QString> OpenFileName(const brxTFileRequest &ARequest) = 0;
    virtual std::optional<QString> SaveFileName(const brxTFileRequest &ARequest) = 0;
    virtual std::optional<QString> SelectFolder(const brxTFileRequest &ARequest) = 0;
    // Shows a window modally and returns once it is closed: a dialog's result code, 0
    // for any other window (which keeps its own result).
    virtual int RunModal(QWidget &AWindow) = 0;

    // Makes AService the program's service and hands back the one it replaces; none
    // restores the standard service.
    static std::unique_ptr<brxTDialogService> Install(std::unique_ptr<brxTDialogService> AService);
};

// The installed service; the standard service until another is installed.
brxTDialogService &brxDialogService();
