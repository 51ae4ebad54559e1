#pragma once

#include <QGroupBox>

// The skinned group box; its caption is the title.
class TsGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;
};
