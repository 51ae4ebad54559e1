#pragma once

#include <QString>
#include <QWidget>

class QTabWidget;

// A page of a tab control. Its caption is the text of its tab, so that code that sets a
// page's caption changes the tab the user sees.
class TsTabSheet : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)

public:
    explicit TsTabSheet(QWidget *AParent = nullptr);

    // Empty, and setting it does nothing, while the page is on no tab control.
    QString Caption() const;
    void SetCaption(const QString &ACaption);

private:
    // The tab control holding this page (a tab widget keeps its pages in an inner stack).
    QTabWidget *TabControl() const;
};
