/*
 * Builds the notice window in one pass: message labels, a row of controls, then size and place.
 * The size must be fixed before the position, since centring needs the final width and height. The
 * result code tells which way the notice closed, while the check box is read separately.
 */
#include "foundation/dialogs/TfrmShowNotice.h"

#include "foundation/dialogs/brxDialogLayout.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

TfrmShowNotice::TfrmShowNotice(const QStringList &ALines, const QRect &ACallerRect, QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmShowNotice"));
    // The fallback caption applies only to an empty list; an empty first element stays an empty
    // caption.
    setWindowTitle(ALines.value(0, QStringLiteral("Notice")));

    auto *layout = new QVBoxLayout(this);
    // Half of LineSideSpace on each side, 25 pixels, adds up to the 50 added to the widest line
    // below.
    layout->setContentsMargins(LineSideSpace / 2, 0, LineSideSpace / 2, 0);
    layout->setSpacing(0);
    const int widest = AddLineLabels(layout, ALines.mid(1));
    layout->addSpacing(12);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 10);
    btnCancel = AddDialogButton(this, "btnCancel", "Cancel", false);
    cbNeverAgain = new TsCheckBox(TranslateText(QStringLiteral("Do not show this again")), this);
    cbNeverAgain->setObjectName(QStringLiteral("cbNeverAgain"));
    btnContinue = AddDialogButton(this, "btnContinue", "Continue", true);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(cbNeverAgain);
    buttons->addStretch(1);
    buttons->addWidget(btnContinue);
    layout->addLayout(buttons);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnContinue, &QPushButton::clicked, this, &QDialog::accept);

    // The lines decide the width; the buttons need their room even without lines.
    const int width = std::max(widest + LineSideSpace, layout->totalMinimumSize().width());
    const QRect caller = CallerOrDesktop(ACallerRect);
    QPoint position = CentreOnCaller(caller, FixDialogSize(this, width, 0));
    // A notice wider than its caller can start left of the screen: a caller at x 10, 200 wide,
    // with a notice 400 wide gives 10 - 100 = -90, so the notice moves to x 10.
    if (position.x() < 0)
        position.setX(caller.x());
    move(position);
    btnContinue->setFocus();
}

// Reads the box directly, so the answer is there after Cancel as well as after Continue.
bool TfrmShowNotice::DoNotShow() const
{
    return cbNeverAgain->isChecked();
}
