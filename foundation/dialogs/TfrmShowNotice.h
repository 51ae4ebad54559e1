#pragma once

#include <QDialog>
#include <QRect>
#include <QStringList>

class TsButton;
class TsCheckBox;

// A notice the user can silence: the lines, then Cancel, "Do not show this again" and
// Continue (the default). It stays on top, has no title-bar buttons and is centred on the
// calling window. Shown modally through the dialog service; accepted means Continue.
class TfrmShowNotice : public QDialog
{
    Q_OBJECT

public:
    // ALines[0] is the caption, the others the lines, translated by the caller.
    TfrmShowNotice(const QStringList &ALines, const QRect &ACallerRect, QWidget *AParent = nullptr);

    bool DoNotShow() const;

    TsButton *btnCancel;
    TsCheckBox *cbNeverAgain;
    TsButton *btnContinue;
};
