#pragma once

#include <QDateEdit>

// The skinned date box. Its caption is the QLabel bound to it as buddy.
class TsDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    using QDateEdit::QDateEdit;
};
