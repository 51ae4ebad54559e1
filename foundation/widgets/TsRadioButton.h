#pragma once

#include <QRadioButton>

// The skinned radio button.
class TsRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
};
