#pragma once

#include "catalogue/views/brxTDBImage.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "tests/catalogue/views/LoaderGate.h"
#include "tests/catalogue/views/ViewsFixture.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

namespace vtest {

// An image view on the thumbnail controller's query of a private catalogue, shown, with a
// skin manager (the view draws nothing without one) and a gate on its loader: no full
// image arrives before the test lets its task go.
class DBImageFixture : public ViewsFixture
{
protected:
    DBImageFixture();

    // Writes the files into the folder "rows", bakes them through the controller and waits
    // for their rows; the view then shows the first.
    void Bake(const QList<QPair<QString, QByteArray>> &AFiles);
    // A catalogue row written directly into folder "rows" (the controller then lists it),
    // with a preview of the picture and its size as the EXIF size.
    void AddRow(const QString &AName, const QImage &APicture, const QVariantMap &AColumns = {}, bool ACreateFile = true);
    QString RowsFolder() const { return FFiles.File(QStringLiteral("rows")) + QLatin1Char('/'); }
    // A JPEG of the sample picture of that size, taken at the given time.
    static QByteArray Jpeg(QSize ASize, int AOrientation = 1, int AMinute = 0, int AQuality = 90);

    // What the picture page shows, and the part of it the picture covers.
    QImage Shot();
    QImage Picture();
    // Waits until the full image of the current row is shown (the path bar is drawn then).
    bool WaitFullImage();
    // The mouse moved over the picture page (delivered at once, unlike a move of the
    // display's pointer).
    void MoveMouse(QPoint APosition, Qt::MouseButtons AButtons = Qt::NoButton, Qt::KeyboardModifiers AKeys = {});

    BRXTsSkinManager FSkin;
    LoaderGate FGate;
    brxTDBImage FView;
};

// The mean difference per channel of two pictures, both scaled down to at most 100 x 100
// pixels of the first's proportions.
double MeanDifference(const QImage &A, const QImage &B);

} // namespace vtest
