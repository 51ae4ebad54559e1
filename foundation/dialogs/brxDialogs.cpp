/*
 * Wraps the dialog service in plain functions: each packs its arguments into a request, calls the
 * service installed at that moment and unpacks the answer. Overloads taking left, top, width and
 * height build a QRect and continue in the QRect version. Notices and input boxes write results
 * into the caller's variables, while file and folder dialogs return the service's optional path as
 * it is.
 */
#include "foundation/dialogs/brxDialogs.h"

#include "foundation/dialogs/brxTDialogService.h"

#include <QWidget>

QString DlgJoinLines(const QStringList &ALines)
{
    // A caption with "A" and "B" gives "A", a blank line and "B"; a single line gets no separator.
    return ALines.mid(1).join(QStringLiteral("\r\n\r\n"));
}

QRect DlgCallerRect(const QWidget *ACaller)
{
    return ACaller ? ACaller->frameGeometry() : QRect();
}

void DlgShowMessage(const QStringList &ALines, const QRect &ACallerRect)
{
    // The inner braces fill the shared lines and rectangle, the outer ones the request around
    // them.
    brxDialogService().ShowMessage({{ALines, ACallerRect}});
}

void DlgShowMessage(const QStringList &ALines, int ALeft, int ATop, int AWidth, int AHeight)
{
    DlgShowMessage(ALines, QRect(ALeft, ATop, AWidth, AHeight));
}

bool DlgConfirm(const QStringList &ALines, const QRect &ACallerRect)
{
    return brxDialogService().Confirm({{ALines, ACallerRect}});
}

namespace {

bool ShowNotice(const brxTNoticeRequest &ARequest, bool &ADoNotShow)
{
    const brxTNoticeAnswer answer = brxDialogService().ShowNotice(ARequest);
    // Written before the result is returned and whatever the button, so the caller's earlier value
    // is lost even on Cancel.
    ADoNotShow = answer.FDoNotShow;
    return answer.FContinue;
}

// Hands an answer to the caller's variable when there is one.
template <class T> bool Answer(const std::optional<T> &AAnswer, T &AVariable)
{
    // No answer means cancelled; leaving here keeps the caller's variable untouched.
    if (!AAnswer)
        return false;
    AVariable = *AAnswer;
    return true;
}

} // namespace

bool DlgShowNotice(const QStringList &ALines, const QRect &ACallerRect, bool &ADoNotShow)
{
    return ShowNotice({{ALines, ACallerRect}, QString()}, ADoNotShow);
}

bool DlgShowNotice(const QStringList &ALines, const QString &ANoticeName, bool &ADoNotShow)
{
    // The empty rectangle stands for no caller, so the request is told apart by its name alone.
    return ShowNotice({{ALines, QRect()}, ANoticeName}, ADoNotShow);
}

bool DlgInputString(const QStringList &ALines, const QRect &ACallerRect, int AMaxLength, QString &AText,
                    bool AFileNameRestrictions)
{
    // AText serves twice: the request takes a copy as the starting text, and Answer overwrites the
    // variable only when there is a result.
    return Answer(
        brxDialogService().InputString({{ALines, ACallerRect}, AMaxLength, AText, AFileNameRestrictions}),
        AText);
}

// This overload takes the height before the width, while QRect wants the width first; swapping
// them would still compile.
bool DlgInputString(const QStringList &ALines, int ALeft, int ATop, bool AFileNameRestrictions,
                    QString &AText, int AMaxLength, int AHeight, int AWidth)
{
    return DlgInputString(ALines, QRect(ALeft, ATop, AWidth, AHeight), AMaxLength, AText,
                          AFileNameRestrictions);
}

bool DlgInputInteger(const QStringList &ALines, const QRect &ACallerRect, int AMinVal, int AMaxVal,
                     int &AValue)
{
    // AValue is the starting number on the way in and the chosen one on the way out.
    return Answer(brxDialogService().InputInteger({{ALines, ACallerRect}, AMinVal, AMaxVal, AValue}), AValue);
}

bool DlgInputFloat(const QStringList &ALines, const QRect &ACallerRect, double AMinVal, double AMaxVal,
                   double &AValue)
{
    return Answer(brxDialogService().InputFloat({{ALines, ACallerRect}, AMinVal, AMaxVal, AValue}), AValue);
}

std::optional<QString> DlgOpenFile(const QString &ACaption, const QString &APath, const QString &AFilter)
{
    // The default extension stays empty because it matters only for a name being saved.
    return brxDialogService().OpenFileName({ACaption, APath, AFilter, QString()});
}

std::optional<QString> DlgSaveFile(const QString &ACaption, const QString &APath, const QString &AFilter,
                                   const QString &ADefaultExt)
{
    return brxDialogService().SaveFileName({ACaption, APath, AFilter, ADefaultExt});
}

std::optional<QString> DlgSelectFolder(const QString &ACaption, const QString &APath)
{
    // Choosing a folder needs neither filter nor extension, so both are passed empty.
    return brxDialogService().SelectFolder({ACaption, APath, QString(), QString()});
}
