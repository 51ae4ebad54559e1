/*
 * Builds the frame the input boxes share and decides when Ok may close it. The constructor stacks
 * labels, edit and buttons and remembers the widest label; the subclass then sets up the edit and
 * calls FinishLayout, which needs that width. Ok passes the trimmed text to the subclass's
 * AcceptText, and a number box that cannot convert it comes back to ShowConversionError.
 */
#include "foundation/dialogs/brxTInputBox.h"

#include "foundation/dialogs/brxDialogLayout.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"

#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

brxTInputBox::brxTInputBox(const QString &AFormName, const QStringList &ALines, QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(AFormName);
    // value(0) gives an empty caption for an empty list, where at(0) would be out of range.
    setWindowTitle(ALines.value(0));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(LineSideSpace / 2, 0, LineSideSpace / 2, 10);
    layout->setSpacing(0);
    FWidestLine = AddLineLabels(layout, ALines.mid(1));
    layout->addSpacing(10);

    txtMsg = new TsEdit(this);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    layout->addWidget(txtMsg);
    layout->addSpacing(10);

    auto *buttons = new QHBoxLayout;
    btnCancel = AddDialogButton(this, "btnCancel", "Cancel", false);
    btnOk = AddDialogButton(this, "btnOk", "Ok", true);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &brxTInputBox::OkClick);
    txtMsg->setFocus();
}

void brxTInputBox::FinishLayout(const QRect &ACallerRect, int AMinWidth)
{
    const int width = std::max({FWidestLine + LineSideSpace, AMinWidth, MinWidth});
    const QSize size = FixDialogSize(this, width, MinHeight);
    move(CentreOnCaller(CallerOrDesktop(ACallerRect), size));
}

void brxTInputBox::SetUpNumberEdit(const QString &APattern, const QString &AText)
{
    // The edit is the validator's parent and frees it, so nothing here has to keep the pointer.
    txtMsg->setValidator(new QRegularExpressionValidator(QRegularExpression(APattern), txtMsg));
    txtMsg->SetTypingLimit(NumberMaxLength);
    txtMsg->SetProgramText(AText);
    txtMsg->setCursorPosition(static_cast<int>(txtMsg->text().size()));
}

void brxTInputBox::OkClick()
{
    // On false the box stays open with the text as the user left it, because trimmed() returns a
    // copy.
    if (AcceptText(txtMsg->text().trimmed()))
        accept();
}

void brxTInputBox::ShowConversionError(const QString &AMessage)
{
    DlgShowMessage({windowTitle(), AMessage});
}
