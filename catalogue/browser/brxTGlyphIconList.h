#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QString>

#include <vector>

// Icons drawn from the glyphs of an icon font ("FontAwesome"): each item is a code point,
// filled or drawn as an outline, rendered square at the list's size in the colour asked for,
// so buttons follow the theme's text colour.
class brxTGlyphIconList : public QObject
{
    Q_OBJECT

public:
    brxTGlyphIconList(const QString &AFontFamily, int ASize, QObject *AParent = nullptr);

    // Adds a glyph; its index.
    int Add(char32_t ACodePoint, bool AOutline = false);
    int Count() const { return int(FItems.size()); }
    int Size() const { return FSize; }
    QString FontFamily() const { return FFontFamily; }
    // Whether the font is installed; without it every glyph is a blank square.
    bool FontAvailable() const;

    QImage Glyph(int AIndex, const QColor &AColor) const;
    QIcon Icon(int AIndex, const QColor &AColor) const;

private:
    struct TItem
    {
        char32_t FCodePoint;
        bool FOutline;
    };

    QString FFontFamily;
    int FSize;
    std::vector<TItem> FItems;
};
