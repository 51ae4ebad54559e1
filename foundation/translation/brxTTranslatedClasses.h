#pragma once

#include <QByteArray>

// Which controls the translator touches, by class name. Names are compared exactly in lower
// case, so a class derived from a listed one is not translated unless listed itself.
namespace brxTTranslatedClasses {

enum class TTextKind
{
    Caption,    // the control's own caption, held in FProperty
    BoundLabel, // the caption of the label bound to the control (the label's buddy is the control)
};

struct TEntry
{
    const char *FClassName; // lower case
    TTextKind FKind;
    const char *FProperty; // the Qt property that holds the caption (Caption kind)
};

// The entry for a class name, or null when the class keeps its texts.
const TEntry *Find(const QByteArray &AClassName);

} // namespace brxTTranslatedClasses
