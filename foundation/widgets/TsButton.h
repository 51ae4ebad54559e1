#pragma once

#include <QPushButton>

// The skinned push button.
class TsButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};
