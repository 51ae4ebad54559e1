#pragma once

#include <QFrame>
#include <QString>

// The skinned panel. Like a VCL panel it can show a caption, drawn in its centre.
class TsPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)

public:
    explicit TsPanel(QWidget *AParent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &ACaption);

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    QString FCaption;
};
