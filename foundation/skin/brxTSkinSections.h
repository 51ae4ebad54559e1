#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;
class brxTSkinColors;

// The widgets put into a skin section (the grip of a section, a form's own surface, ...).
// A sectioned widget fills its background with the section's colour and writes in its
// text colour while a theme is active; out of the section, or without a theme, it has its
// own palette and background setting back.
class brxTSkinSections
{
public:
    static constexpr const char *SectionProperty = "SkinSection";

    // Puts the widget into ASection (none: out of any) and colours it by AColors, when
    // given.
    void Set(QWidget *AWidget, const QString &ASection, const brxTSkinColors *AColors);
    // Colours every sectioned widget by AColors (after a skin change), or, with none,
    // gives them their own look back.
    void ApplyAll(const brxTSkinColors *AColors);

    static QString SectionOf(const QWidget *AWidget);

private:
    static void Apply(QWidget *AWidget, const brxTSkinColors *AColors);
    static void Restore(QWidget *AWidget);

    QList<QPointer<QWidget>> FWidgets;
};
