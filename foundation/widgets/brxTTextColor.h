#pragma once

#include <QColor>

#include <optional>

class QWidget;

// Gives a label-like widget its own text colour in every state, or, with none, puts the
// inherited palette back.
class brxTTextColor
{
public:
    static void Apply(QWidget *AWidget, std::optional<QColor> AColor);
};
