#pragma once

#include <QLabel>

// The skinned link label: a label without a window of its own, like TsLabel.
class TsWebLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
};
