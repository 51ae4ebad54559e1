#pragma once

#include "foundation/widgets/TsLabel.h"

// The program's own skinned label, the one its windows use; managed by GUI states like TsLabel.
class BRXTsLabel : public TsLabel
{
    Q_OBJECT

public:
    explicit BRXTsLabel(QWidget *AParent = nullptr);
    explicit BRXTsLabel(const QString &AText, QWidget *AParent = nullptr);
};
