#pragma once

#include "foundation/forms/brxTForm.h"

#include <QStringList>

class QHBoxLayout;
class QPlainTextEdit;
class TsButton;

// A diagnostic window that shows a log: the memo memLog above a footer with "Clear" on
// the left and "Close" on the right. It takes its placement when first shown and keeps it
// when it is destroyed.
class brxTLogForm : public brxTForm
{
    Q_OBJECT

public:
    brxTLogForm(const QString &AName, const QString &ACaption, QWidget *AOwner);
    ~brxTLogForm() override;

    // The log's lines, the first at the top.
    QStringList Lines() const;

    QPlainTextEdit *memLog;
    TsButton *btnClear;
    TsButton *btnClose;

protected:
    void showEvent(QShowEvent *AEvent) override;
    // Adds a button to the footer, left of "Close".
    TsButton *AddFooterButton(const QString &AName, const QString &ACaption);

    void AppendLine(const QString &ALine);
    // Puts the lines at the top of the log, in their order, in one edit.
    void PrependLines(const QStringList &ALines);

private:
    QHBoxLayout *FFooter;
    bool FPlaced = false;
};
