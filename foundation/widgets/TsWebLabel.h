#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

// The skinned link label: a label without a window of its own, like TsLabel, that reacts
// to the mouse like a link. It has a normal and a hover text colour (none: the palette's
// text colour), can underline its text while hovered, and reports a left click.
class TsWebLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TsWebLabel(QWidget *AParent = nullptr);
    explicit TsWebLabel(const QString &AText, QWidget *AParent = nullptr);

    std::optional<QColor> NormalColor() const { return FNormalColor; }
    void SetNormalColor(std::optional<QColor> AColor);
    std::optional<QColor> HoverColor() const { return FHoverColor; }
    void SetHoverColor(std::optional<QColor> AColor);
    bool HoverUnderline() const { return FHoverUnderline; }
    void SetHoverUnderline(bool AUnderline);
    bool Hovered() const { return FHovered; }

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    void ApplyLook();

    std::optional<QColor> FNormalColor;
    std::optional<QColor> FHoverColor;
    bool FHoverUnderline = false;
    bool FHovered = false;
};
