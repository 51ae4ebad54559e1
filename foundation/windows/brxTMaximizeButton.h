#pragma once

#include <QToolButton>

class QColor;

// The maximise button of a window whose title bar takes no buttons of ours: a square glyph
// in the window's top right corner that toggles the window between maximised and a normal
// size RestoredInset pixels inside each edge of its monitor. It follows the window's width
// and stays in front of the children the window gets later (the frame it holds).
class brxTMaximizeButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int RestoredInset = 100;
    static constexpr int GlyphSize = 16;
    // Where the button stands from the window's top and right edges.
    static constexpr int Margin = 4;

    // Which of the button's signals toggles the window.
    enum class TTrigger
    {
        Click,
        Press
    };

    brxTMaximizeButton(QWidget *AWindow, const QString &AName, const QColor &AGlyphColor,
                       TTrigger ATrigger = TTrigger::Click);

    // Restores a maximised window; maximises any other, so that restoring it later gives
    // the size RestoredInset pixels inside its monitor.
    static void ToggleMaximized(QWidget *AWindow);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void Place();

    QWidget *FWindow;
};
