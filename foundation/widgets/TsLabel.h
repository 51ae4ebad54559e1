#pragma once

#include <QLabel>

// The skinned label. Its class name is significant: the GUI state manager manages labels
// of this class (and of BRXTsLabel) and no other.
class TsLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TsLabel(QWidget *AParent = nullptr);
    explicit TsLabel(const QString &AText, QWidget *AParent = nullptr);
};
