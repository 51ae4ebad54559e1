#pragma once

#include "foundation/widgets/TsGroupBox.h"

// The program's own group box, a class of its own for translation and skin refreshes.
class BRXTsGroupBox : public TsGroupBox
{
    Q_OBJECT

public:
    using TsGroupBox::TsGroupBox;
};
