/*
 * Builds a read-only log window and gives its subclasses ways to add lines at either end and
 * buttons to the footer. The constructor creates the memo and the footer, so a subclass can use
 * both in its own constructor. Placement is loaded at the first show and saved in the destructor.
 */
#include "foundation/diagnostics/brxTLogForm.h"

#include "foundation/widgets/TsButton.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

brxTLogForm::brxTLogForm(const QString &AName, const QString &ACaption, QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(AName);
    setWindowTitle(ACaption);

    auto *layout = new QVBoxLayout(this);
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    memLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    memLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memLog, 1);

    FFooter = new QHBoxLayout;
    btnClear = new TsButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    FFooter->addWidget(btnClear);
    FFooter->addStretch(1);
    btnClose = new TsButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    FFooter->addWidget(btnClose);
    layout->addLayout(FFooter);

    connect(btnClear, &QPushButton::clicked, memLog, &QPlainTextEdit::clear);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

brxTLogForm::~brxTLogForm()
{
    SavePlacement();
}

void brxTLogForm::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    // Later shows skip the load, so a window hidden and shown again is not put back to its stored
    // placement.
    if (!FPlaced) {
        FPlaced = true;
        LoadPlacement();
    }
}

TsButton *brxTLogForm::AddFooterButton(const QString &AName, const QString &ACaption)
{
    auto *button = new TsButton(ACaption, this);
    button->setObjectName(AName);
    // Close is the last item and the stretch comes before it, so the new button lands between
    // them, to the right of those added earlier.
    FFooter->insertWidget(FFooter->count() - 1, button);
    return button;
}

QStringList brxTLogForm::Lines() const
{
    QStringList lines;
    // An empty document still has one empty block, which would otherwise count as a line.
    if (memLog->document()->isEmpty())
        return lines;
    for (QTextBlock block = memLog->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void brxTLogForm::AppendLine(const QString &ALine)
{
    memLog->appendPlainText(ALine);
}

void brxTLogForm::PrependLines(const QStringList &ALines)
{
    if (ALines.isEmpty())
        return;
    // Must be read before the insert. Old text needs a line break after the new lines; in an empty
    // log that break would leave a blank line at the bottom.
    const bool wasEmpty = memLog->document()->isEmpty();
    QTextCursor cursor(memLog->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(ALines.join(QLatin1Char('\n')) + (wasEmpty ? QString() : QStringLiteral("\n")));
    cursor.endEditBlock();
}
