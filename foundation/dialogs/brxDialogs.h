#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The program's message and input routines. Each takes the lines of a dialog: element 0
// is the caption, the others the lines, every one translated by the caller. All of them go
// through the dialog service (brxTDialogService). Callers pass the calling window's
// rectangle either as a QRect (DlgCallerRect) or as left, top, width and height.

// Elements 1 to n-1 joined with a blank line (two CR LF pairs) between them; empty for
// fewer than two elements.
QString DlgJoinLines(const QStringList &ALines);
// The rectangle of the calling window, frame included; empty for none.
QRect DlgCallerRect(const QWidget *ACaller);

// A message box with one OK button and no icon. The platform places it; a caller's
// rectangle is accepted for the callers that pass one.
void DlgShowMessage(const QStringList &ALines, const QRect &ACallerRect = QRect());
void DlgShowMessage(const QStringList &ALines, int ALeft, int ATop, int AWidth, int AHeight);

// A question with Yes and No; true for Yes. The platform places it.
bool DlgConfirm(const QStringList &ALines, const QRect &ACallerRect = QRect());

// The notice with "Do not show this again": true for Continue. ADoNotShow receives the box
// whichever button closed it. Without a rectangle it is centred on the active window.
bool DlgShowNotice(const QStringList &ALines, const QRect &ACallerRect, bool &ADoNotShow);
bool DlgShowNotice(const QStringList &ALines, const QString &ANoticeName, bool &ADoNotShow);

// Input boxes centred on the caller: true and the answer in the variable for Ok; false
// with the variable unchanged otherwise. Text answers are trimmed and never blank.
bool DlgInputString(const QStringList &ALines, const QRect &ACallerRect, int AMaxLength, QString &AText,
                    bool AFileNameRestrictions);
bool DlgInputString(const QStringList &ALines, int ALeft, int ATop, bool AFileNameRestrictions,
                    QString &AText, int AMaxLength, int AHeight, int AWidth);
bool DlgInputInteger(const QStringList &ALines, const QRect &ACallerRect, int AMinVal, int AMaxVal,
                     int &AValue);
bool DlgInputFloat(const QStringList &ALines, const QRect &ACallerRect, double AMinVal, double AMaxVal,
                   double &AValue);

// File and folder dialogs: the chosen path, nothing when cancelled. APath is the folder to
// start in or a file in it; AFilter as "Images (*.jpg *.png);;All files (*)".
std::optional<QString> DlgOpenFile(const QString &ACaption, const QString &APath, const QString &AFilter);
std::optional<QString> DlgSaveFile(const QString &ACaption, const QString &APath, const QString &AFilter,
                                   const QString &ADefaultExt);
std::optional<QString> DlgSelectFolder(const QString &ACaption, const QString &APath);
