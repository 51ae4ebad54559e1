#pragma once

#include <QComboBox>

// The skinned combo box. Its caption is the QLabel bound to it as buddy.
class TsComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
};
