#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The pictures of the live-view bar's buttons that carry no caption (hide overlays, record,
// histogram, capture), painted rather than read from a theme file, so that every theme
// shows them and they stay sharp at any scale.
class brxTLiveViewGlyphs
{
public:
    // The glyph of the named button in the ink of the bar's text; a null icon for a
    // button without a glyph of its own. Recording is red whatever the ink.
    static QIcon Icon(const QString &AButton, const QColor &AInk);
};
