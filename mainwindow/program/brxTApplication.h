#pragma once

#include <QApplication>

// The program's application object: every event passes the last guard (brxTLastGuard),
// so that no exception leaves a slot or an event handler.
class brxTApplication : public QApplication
{
    Q_OBJECT

public:
    brxTApplication(int &AArgc, char **AArgv);

    bool notify(QObject *AReceiver, QEvent *AEvent) override;
};
