/*
 * Holds the measuring and placing steps for dialogs built around message lines. AddLineLabels
 * reports the width the text would like, the caller turns it into a window width, FixDialogSize
 * derives the height from that width, and CentreOnCaller places the resulting size.
 */
#include "foundation/dialogs/brxDialogLayout.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsButton.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The width of the text as one row per line break, the way a label sized to its text is.
int UnwrappedWidth(const QFontMetrics &AMetrics, const QString &AText)
{
    int widest = 0;
    const QStringList rows = AText.split(QLatin1Char('\n'));
    for (const QString &row : rows)
        widest = std::max(widest, AMetrics.horizontalAdvance(row));
    return widest;
}

} // namespace

int AddLineLabels(QVBoxLayout *ALayout, const QStringList &ALines)
{
    int widest = 0;
    // The layout must already belong to a widget, which then owns the labels.
    QWidget *parent = ALayout->parentWidget();
    for (const QString &line : ALines) {
        auto *label = new QLabel(line, parent);
        // Plain text keeps markup characters in a message visible as typed.
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(0, LineTopMargin, 0, 0);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        // Measured in the label's own font and without wrapping; a line holding "ab" and "abcd" on
        // two rows counts as wide as "abcd".
        widest = std::max(widest, UnwrappedWidth(label->fontMetrics(), line));
        ALayout->addWidget(label);
    }
    return widest;
}

TsButton *AddDialogButton(QDialog *ADialog, const char *AName, const char *AEnglish, bool ADefault)
{
    auto *button = new TsButton(TranslateText(QString::fromLatin1(AEnglish)), ADialog);
    button->setObjectName(QLatin1String(AName));
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take Enter from the default button.
    button->setAutoDefault(false);
    button->setDefault(ADefault);
    return button;
}

QPoint CentreOnCaller(const QRect &ACaller, const QSize &ASize)
{
    // A caller at x 100, 800 wide, and a window 300 wide give 100 + 250 = 350.
    return {ACaller.x() + HalfDifference(ACaller.width(), ASize.width()),
            ACaller.y() + HalfDifference(ACaller.height(), ASize.height())};
}

QRect CallerOrDesktop(const QRect &ACaller)
{
    // A rectangle with zero or negative width or height counts as none given.
    if (!ACaller.isEmpty())
        return ACaller;
    if (const QWidget *active = QApplication::activeWindow())
        return active->frameGeometry();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize FixDialogSize(QDialog *ADialog, int AWidth, int AMinHeight)
{
    QLayout *layout = ADialog->layout();
    // Brings the layout up to date first, so the height below reflects the widgets just added.
    layout->activate();
    // Word-wrapped labels grow taller as the window gets narrower, so the height is asked for at
    // this exact width; a layout without such widgets gives its preferred height.
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(AWidth) : layout->totalSizeHint().height();
    const QSize size(AWidth, std::max(height, AMinHeight));
    ADialog->setFixedSize(size);
    return size;
}
