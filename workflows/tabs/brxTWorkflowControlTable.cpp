#include "workflows/tabs/brxTWorkflowControlTable.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsDateEdit.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsRadioButton.h"
#include "foundation/widgets/TsTrackBar.h"

#include <QBoxLayout>
#include <QDate>
#include <QGridLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimeEdit>

namespace {

using Row = brxTWorkflowControlRow;

QWidget *MakeControl(const Row &ARow, QWidget *AParent)
{
    const QString caption = ARow.FCaption ? TranslateText(QString::fromUtf8(ARow.FCaption)) : QString();
    switch (ARow.FKind) {
    case Row::Kind::Label:
        return new TsLabel(caption, AParent);
    case Row::Kind::Button: {
        // A button may narrow down to its caption: a row of six focus buttons then fits
        // the tabs column instead of pushing the panel wider than it.
        auto *button = new TsButton(caption, AParent);
        const QStyle *style = button->style();
        const int frame = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                          2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 2 * frame);
        return button;
    }
    case Row::Kind::Box:
        return new TsCheckBox(caption, AParent);
    case Row::Kind::Radio: {
        auto *radio = new TsRadioButton(caption, AParent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case Row::Kind::Spin: {
        auto *spin = new QSpinBox(AParent);
        spin->setRange(ARow.FMin, ARow.FMax);
        spin->setValue(ARow.FValue);
        return spin;
    }
    case Row::Kind::Edit:
        // The start text is data, not a caption: it is never translated.
        return new TsEdit(QString::fromUtf8(ARow.FCaption), AParent);
    case Row::Kind::Progress: {
        auto *bar = new QProgressBar(AParent);
        bar->setRange(ARow.FMin, ARow.FMax);
        bar->setValue(ARow.FValue);
        return bar;
    }
    case Row::Kind::TrackBar: {
        auto *bar = new TsTrackBar(AParent);
        bar->setRange(ARow.FMin, ARow.FMax);
        bar->setValue(ARow.FValue);
        return bar;
    }
    case Row::Kind::Date: {
        auto *date = new TsDateEdit(QDate::currentDate(), AParent);
        date->setCalendarPopup(true);
        return date;
    }
    case Row::Kind::Time: {
        auto *time = new QTimeEdit(QTime(0, 0), AParent);
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        return time;
    }
    case Row::Kind::List:
        return new QListWidget(AParent);
    }
    return nullptr;
}

} // namespace

QWidget *brxTWorkflowControlTable::Build(QWidget *APage, const char *APanelName, std::span<const Row> ARows)
{
    auto *panel = new QWidget(APage);
    panel->setObjectName(QLatin1String(APanelName));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const Row &row : ARows) {
        QWidget *control = MakeControl(row, panel);
        if (row.FName && *row.FName)
            control->setObjectName(QLatin1String(row.FName));
        if (row.FKind == Row::Kind::List)
            grid->addWidget(control, row.FRow, row.FColumn, row.FSpan, 1);
        else
            grid->addWidget(control, row.FRow, row.FColumn, 1, row.FSpan);
    }
    // The panel scrolls rather than making the tabs, and with them every other page, as
    // tall as its longest table; in a column narrower than the panel it scrolls sideways
    // too, so that no control is out of reach and a control taking the focus never hides
    // the others for good.
    auto *scroll = new QScrollArea(APage);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(panel);
    if (auto *layout = qobject_cast<QBoxLayout *>(APage->layout()))
        layout->insertWidget(0, scroll);
    else if (APage->layout())
        APage->layout()->addWidget(scroll);
    return panel;
}
