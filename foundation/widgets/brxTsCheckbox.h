#pragma once

#include "foundation/widgets/TsCheckBox.h"

// The main window's own check box. A class of its own: translation matches class names
// exactly, so its captions are left as they are.
class brxTsCheckbox : public TsCheckBox
{
    Q_OBJECT

public:
    using TsCheckBox::TsCheckBox;
};
