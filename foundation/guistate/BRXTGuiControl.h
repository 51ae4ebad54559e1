#pragma once

#include <QAction>
#include <QPointer>
#include <QString>
#include <QWidget>

// One state-managed control. Exactly one of FCtl (a container or input widget), FCntl
// (a windowless label) and FMenuItem (a main-window menu item) refers to it; none is owned,
// and each reads null once its object has been destroyed.
class BRXTGuiControl
{
public:
    QString FCtlFullName;
    QString FCtlName; // empty for menu items
    QPointer<QWidget> FCtl;
    QPointer<QWidget> FCntl;
    QPointer<QAction> FMenuItem;
};
