/*
 * Creates the page of a network trigger in two steps, so that the caller can put its own controls
 * between the address form and the log. Build makes the hidden tab and returns pointers to widgets
 * that their Qt parents own. AddLog comes second, because it needs the FPage and FLayout that
 * Build has set.
 */
#include "mainwindow/frmmain/brxTTriggerServerControls.h"

#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "workflows/triggers/brxTTriggerLog.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

template <class T> T *Named(T *AObject, const QString &AName)
{
    AObject->setObjectName(AName);
    return AObject;
}

} // namespace

brxTTriggerServerControls brxTTriggerServerControls::Build(QTabWidget *ATabs, const QString &ATabName,
                                                           const QString &AKind, const QString &ACaption,
                                                           const QString &AIP, const QString &APort)
{
    brxTTriggerServerControls c;
    c.FPage = Named(new TsTabSheet(ATabs), ATabName);
    // Hidden until its kind is chosen; the state rules keep it so.
    ATabs->setTabVisible(ATabs->addTab(c.FPage, ACaption), false);
    c.FLayout = new QVBoxLayout(c.FPage);
    // AKind goes into the object names only; the kind "Http" gives cbTriggerHttpEnable.
    c.FEnable = Named(new TsCheckBox(QStringLiteral("Enabled"), c.FPage), QStringLiteral("cbTrigger%1Enable").arg(AKind));
    c.FLayout->addWidget(c.FEnable);
    auto *form = new QFormLayout;
    c.FIP = Named(new TsEdit(AIP, c.FPage), QStringLiteral("edtTrigger%1IP").arg(AKind));
    c.FPort = Named(new TsEdit(APort, c.FPage), QStringLiteral("edtTrigger%1Port").arg(AKind));
    form->addRow(new QLabel(QStringLiteral("Address"), c.FPage), c.FIP);
    form->addRow(new QLabel(QStringLiteral("Port"), c.FPage), c.FPort);
    c.FLayout->addLayout(form);
    return c;
}

void brxTTriggerServerControls::AddLog(const QString &AKind)
{
    FLog = Named(new brxTTriggerLog(FPage), QStringLiteral("memTrigger%1Log").arg(AKind));
    FLog->setContextMenuPolicy(Qt::CustomContextMenu);
    // The stretch of 1 gives the log the height that the rows above leave over.
    FLayout->addWidget(FLog, 1);
    FLogMenu = new QMenu(FPage);
    QAction *clear = FLogMenu->addAction(QStringLiteral("Clear"));
    clear->setObjectName(QStringLiteral("mnuTrigger%1Clear").arg(AKind));
    // The lambda holds copies of the two pointers instead of this, because the struct is returned
    // and copied by value.
    QObject::connect(FLog, &QWidget::customContextMenuRequested, FLogMenu,
                     [log = FLog, menu = FLogMenu](const QPoint &APos) { menu->popup(log->mapToGlobal(APos)); });
    QObject::connect(clear, &QAction::triggered, FLog, &QPlainTextEdit::clear);
}
