/*
 * Colours widgets by skin section and gives them their own look back. The section name and the
 * saved look live on the widget as dynamic properties; the object itself holds only a list of
 * guarded pointers for recolouring after a skin change.
 */
#include "foundation/skin/brxTSkinSections.h"

#include "foundation/skin/brxTSkinColors.h"

#include <QWidget>

namespace {

// The widget's own palette and background setting before it was first coloured.
constexpr const char *SavedPaletteProperty = "SkinSectionSavedPalette";
constexpr const char *SavedAutoFillProperty = "SkinSectionSavedAutoFill";

} // namespace

QString brxTSkinSections::SectionOf(const QWidget *AWidget)
{
    return AWidget->property(SectionProperty).toString();
}

void brxTSkinSections::Set(QWidget *AWidget, const QString &ASection, const brxTSkinColors *AColors)
{
    if (!AWidget)
        return;
    // An invalid QVariant removes the dynamic property, so SectionOf then gives an empty string.
    AWidget->setProperty(SectionProperty, ASection.isEmpty() ? QVariant() : QVariant(ASection));
    // Deleted widgets leave null pointers behind; they go before Apply could dereference one.
    FWidgets.removeAll(QPointer<QWidget>());
    if (!FWidgets.contains(AWidget))
        FWidgets.append(AWidget);
    Apply(AWidget, AColors);
}

void brxTSkinSections::ApplyAll(const brxTSkinColors *AColors)
{
    FWidgets.removeAll(QPointer<QWidget>());
    for (const QPointer<QWidget> &widget : FWidgets)
        Apply(widget, AColors);
}

void brxTSkinSections::Apply(QWidget *AWidget, const brxTSkinColors *AColors)
{
    const QString section = SectionOf(AWidget);
    if (section.isEmpty() || !AColors) {
        Restore(AWidget);
        return;
    }
    // A saved palette marks the widget as already coloured. Moving from FORM to EDIT must not save
    // FORM's colours as the widget's own.
    if (!AWidget->property(SavedPaletteProperty).isValid()) {
        // A widget that merely inherits its palette saves an empty one, so that restoring it
        // resumes the inheritance.
        AWidget->setProperty(SavedPaletteProperty, QVariant::fromValue(AWidget->testAttribute(Qt::WA_SetPalette) ? AWidget->palette() : QPalette()));
        AWidget->setProperty(SavedAutoFillProperty, AWidget->autoFillBackground());
    }
    QPalette colors = AWidget->palette();
    AColors->ApplySection(section, colors);
    AWidget->setPalette(colors);
    AWidget->setAutoFillBackground(true);
}

void brxTSkinSections::Restore(QWidget *AWidget)
{
    const QVariant saved = AWidget->property(SavedPaletteProperty);
    if (!saved.isValid())
        return;
    AWidget->setPalette(saved.value<QPalette>());
    AWidget->setAutoFillBackground(AWidget->property(SavedAutoFillProperty).toBool());
    // Clearing the mark lets the next colouring save the look afresh.
    AWidget->setProperty(SavedPaletteProperty, QVariant());
    AWidget->setProperty(SavedAutoFillProperty, QVariant());
}
