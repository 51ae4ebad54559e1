#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A filled rectangle without a border (the line of a divider or a section title). Without
// a colour of its own it fills with the palette's mid colour, the default line colour.
class TShape : public QWidget
{
    Q_OBJECT

public:
    explicit TShape(QWidget *AParent = nullptr);

    std::optional<QColor> BrushColor() const { return FBrushColor; }
    void SetBrushColor(std::optional<QColor> AColor);
    // The colour the shape is filled with.
    QColor FillColor() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    std::optional<QColor> FBrushColor;
};
