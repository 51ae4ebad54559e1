#pragma once

#include <QLineEdit>

// The skinned edit box. Its caption is the QLabel bound to it as buddy.
class TsEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
};
