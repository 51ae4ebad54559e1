/*
 * Builds a small window around one title box and ties the edit to the window's showing and
 * closing. Showing restores the placement and copies the field's caption into the box; closing
 * copies the text back and saves the placement. There is no cancel path: closing with the button
 * stores whatever the box holds.
 */
#include "mainwindow/ask/TfrmAskSetup.h"

#include "mainwindow/ask/TAskItem.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAskSetup::TfrmAskSetup(QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(QStringLiteral("frmAskSetup"));
    // A single border and no border buttons: the window closes by its own button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtTitle = new QLineEdit(this);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->setMaxLength(TitleMaxLength);
    form->addRow(new QLabel(QStringLiteral("Title"), this), edtTitle);
    layout->addLayout(form);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmAskSetup::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    FormShow();
}

void TfrmAskSetup::closeEvent(QCloseEvent *AEvent)
{
    FormClose();
    brxTForm::closeEvent(AEvent);
}

void TfrmAskSetup::FormShow()
{
    // Placement is restored even when no field is set; only the title and text need one.
    LoadPlacement();
    if (!FAskItem)
        return;
    setWindowTitle(FAskItem->FIDstr + QStringLiteral(" Setup"));
    edtTitle->setText(FAskItem->FCaption);
}

void TfrmAskSetup::FormClose()
{
    // The caption is written only here, so it stays unchanged while the user types.
    if (FAskItem)
        FAskItem->FCaption = edtTitle->text();
    SavePlacement();
}
