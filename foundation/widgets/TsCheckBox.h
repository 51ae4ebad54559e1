#pragma once

#include <QCheckBox>

// The skinned check box.
class TsCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;
};
