#pragma once

#include <QFrame>
#include <QString>
#include <QVector>

// The skinned status bar: a row of panels of fixed widths, each showing one line of text.
// A panel wider than the bar is cut off at its right edge.
class TsStatusBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int DefaultHeight = 19;

    explicit TsStatusBar(QWidget *AParent = nullptr);

    int PanelCount() const { return int(FPanels.size()); }
    void AddPanel(int AWidth);
    int PanelWidth(int AIndex) const;
    void SetPanelWidth(int AIndex, int AWidth);
    QString PanelText(int AIndex) const;
    void SetPanelText(int AIndex, const QString &AText);
    // Where panel AIndex lies within the bar.
    QRect PanelRect(int AIndex) const;

    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool AValue);

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    struct TPanel
    {
        int FWidth = 50;
        QString FText;
    };

    QVector<TPanel> FPanels;
    bool FSizeGrip = true;
};
