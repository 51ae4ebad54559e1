#include "tools/overlaygen/brxTOverlayGenerator.h"

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TPolygon32.h"

#include <QDir>
#include <QImageWriter>

#include <cmath>
#include <numbers>

namespace {

// Guides are a light line on a darker, wider one, so they read over bright and dark
// pictures alike.
constexpr TColor32 GuideLight = Color32(255, 255, 255, 200);
constexpr TColor32 GuideShadow = Color32(0, 0, 0, 110);
constexpr double LightWidth = 2.5;
constexpr double ShadowWidth = 5.5;
constexpr int JpegQuality = 90;

// Smoothed outlines, filled by the winding rule: parts added to one polygon in the same
// sense cover their overlaps once, so crossing guides do not darken where they meet.
TPolygon32 Shape()
{
    TPolygon32 polygon;
    polygon.SetAntialiased(true);
    polygon.SetFillMode(TPolyFillMode::pfWinding);
    return polygon;
}

// A band AWidth wide from A to B, as one outline of APolygon. Its corners run in the same
// sense whatever the band's direction.
void AddBand(TPolygon32 &APolygon, QPointF A, QPointF B, double AWidth)
{
    const QPointF along = B - A;
    const double length = std::hypot(along.x(), along.y());
    if (length == 0)
        return;
    const QPointF across(-along.y() / length * AWidth / 2, along.x() / length * AWidth / 2);
    APolygon.NewLine();
    APolygon.Add(A + across);
    APolygon.Add(B + across);
    APolygon.Add(B - across);
    APolygon.Add(A - across);
}

// An ellipse as one outline, clockwise on the screen (y grows downwards) or the other way.
void AddEllipse(TPolygon32 &APolygon, QPointF ACentre, double ARadiusX, double ARadiusY, bool ACounterClockwise = false)
{
    constexpr int Steps = 180;
    APolygon.NewLine();
    for (int i = 0; i < Steps; ++i) {
        const double angle = 2 * std::numbers::pi * (ACounterClockwise ? Steps - i : i) / Steps;
        APolygon.Add(ACentre.x() + ARadiusX * std::cos(angle), ACentre.y() + ARadiusY * std::sin(angle));
    }
}

// A rectangle as one outline, clockwise on the screen or the other way.
void AddRectangle(TPolygon32 &APolygon, const QRectF &ARect, bool ACounterClockwise = false)
{
    APolygon.NewLine();
    const QPointF corners[] = {ARect.topLeft(), ARect.topRight(), ARect.bottomRight(), ARect.bottomLeft()};
    for (int i = 0; i < 4; ++i)
        APolygon.Add(corners[ACounterClockwise ? 3 - i : i]);
}

// Guide lines drawn together: all shadows first, then all light lines over them.
class TGuides
{
public:
    void Line(QPointF A, QPointF B)
    {
        AddBand(FShadow, A, B, ShadowWidth);
        AddBand(FLight, A, B, LightWidth);
    }
    void Frame(const QRectF &ARect)
    {
        Line(ARect.topLeft(), ARect.topRight());
        Line(ARect.topRight(), ARect.bottomRight());
        Line(ARect.bottomRight(), ARect.bottomLeft());
        Line(ARect.bottomLeft(), ARect.topLeft());
    }
    void Cross(QPointF ACentre, double AArm)
    {
        Line(ACentre - QPointF(AArm, 0), ACentre + QPointF(AArm, 0));
        Line(ACentre - QPointF(0, AArm), ACentre + QPointF(0, AArm));
    }
    void Draw(TBitmap32 &ABitmap) const
    {
        FShadow.DrawFill(ABitmap, GuideShadow);
        FLight.DrawFill(ABitmap, GuideLight);
    }

private:
    TPolygon32 FShadow = Shape();
    TPolygon32 FLight = Shape();
};

// Lines dividing the picture at the given fractions of its width and height.
void DivideAt(TGuides &AGuides, const TBitmap32 &ABitmap, std::initializer_list<double> AFractions)
{
    const double w = ABitmap.Width();
    const double h = ABitmap.Height();
    for (const double f : AFractions) {
        AGuides.Line({w * f, 0}, {w * f, h});
        AGuides.Line({0, h * f}, {w, h * f});
    }
}

void DrawThirds(TBitmap32 &ABitmap)
{
    TGuides guides;
    DivideAt(guides, ABitmap, {1.0 / 3, 2.0 / 3});
    guides.Cross({ABitmap.Width() / 2.0, ABitmap.Height() / 2.0}, 30);
    guides.Draw(ABitmap);
}

void DrawGoldenSections(TBitmap32 &ABitmap)
{
    const double w = ABitmap.Width();
    const double h = ABitmap.Height();
    const double minor = 2 - std::numbers::phi; // 0.382
    TGuides guides;
    DivideAt(guides, ABitmap, {minor, 1 - minor});
    // Golden triangles: the diagonal and the perpendiculars to it from the other corners.
    guides.Line({0, 0}, {w, h});
    const double t = (w * w) / (w * w + h * h); // foot of the perpendicular from (w, 0)
    guides.Line({w, 0}, {w * t, h * t});
    guides.Line({0, h}, {w * (1 - t), h * (1 - t)});
    guides.Draw(ABitmap);
}

void DrawSafeAreas(TBitmap32 &ABitmap)
{
    const double w = ABitmap.Width();
    const double h = ABitmap.Height();
    const double bandHeight = w * 9 / 16;
    const QRectF band(0, (h - bandHeight) / 2, w, bandHeight);
    // Darken what a 16:9 crop leaves out: the whole picture less the band, wound the other
    // way so the winding rule leaves it open.
    TPolygon32 mask = Shape();
    AddRectangle(mask, QRectF(0, 0, w, h));
    AddRectangle(mask, band, true);
    mask.DrawFill(ABitmap, Color32(0, 0, 0, 150));
    // Action safe (93 %) and title safe (90 %) inside the band.
    TGuides guides;
    for (const double share : {0.93, 0.90}) {
        const double dx = band.width() * (1 - share) / 2;
        const double dy = band.height() * (1 - share) / 2;
        guides.Frame(band.adjusted(dx, dy, -dx, -dy));
    }
    guides.Cross(band.center(), 24);
    guides.Draw(ABitmap);
}

void DrawHeadAndShoulders(TBitmap32 &ABitmap)
{
    const double w = ABitmap.Width();
    const double h = ABitmap.Height();
    // A sitter seen from the front: head, neck and shoulders in one light shape.
    TPolygon32 sitter = Shape();
    AddEllipse(sitter, {w / 2, h * 0.36}, w * 0.2, h * 0.15);
    AddRectangle(sitter, QRectF(w * 0.41, h * 0.46, w * 0.18, h * 0.2));
    AddEllipse(sitter, {w / 2, h * 1.02}, w * 0.48, h * 0.38);
    sitter.DrawFill(ABitmap, Color32(255, 255, 255, 60));
    // The eyes on the upper third, the frame's centre line.
    TGuides guides;
    guides.Line({w * 0.2, h / 3}, {w * 0.8, h / 3});
    guides.Line({w / 2, h * 0.1}, {w / 2, h * 0.2});
    guides.Draw(ABitmap);
}

void DrawTurntable(TBitmap32 &ABitmap)
{
    const double w = ABitmap.Width();
    const double h = ABitmap.Height();
    // A studio backdrop, lighter at the top.
    for (int y = 0; y < ABitmap.Height(); ++y) {
        const int level = 78 - 46 * y / ABitmap.Height();
        ABitmap.FillRectS(Rect(0, y, ABitmap.Width(), y + 1), Color32(level, level, level + 4));
    }
    const QPointF centre(w / 2, h * 0.74);
    TPolygon32 plate = Shape();
    AddEllipse(plate, centre, w * 0.36, h * 0.14);
    plate.DrawFill(ABitmap, Color32(120, 120, 126));
    TPolygon32 inner = Shape();
    AddEllipse(inner, centre, w * 0.33, h * 0.12);
    AddEllipse(inner, centre, w * 0.325, h * 0.115, true);
    inner.DrawFill(ABitmap, Color32(200, 200, 205));
    // Where the product stands: the plate's centre and the axis it turns about.
    TGuides guides;
    guides.Cross(centre, 40);
    guides.Line({w / 2, h * 0.08}, {w / 2, centre.y() - 60});
    guides.Line({0, h / 3}, {w * 0.04, h / 3});
    guides.Line({w * 0.96, h / 3}, {w, h / 3});
    guides.Draw(ABitmap);
}

} // namespace

const std::vector<brxTOverlayGenerator::TOverlay> &brxTOverlayGenerator::Overlays()
{
    static const std::vector<TOverlay> overlays{
        {QStringLiteral("Thirds.png"), 1500, 1000, &DrawThirds},
        {QStringLiteral("Golden Sections.png"), 1500, 1000, &DrawGoldenSections},
        {QStringLiteral("Safe Areas 16x9.png"), 1500, 1000, &DrawSafeAreas},
        {QStringLiteral("Head and Shoulders.png"), 1000, 1500, &DrawHeadAndShoulders},
        {QStringLiteral("Product Turntable.jpg"), 1200, 800, &DrawTurntable},
    };
    return overlays;
}

QImage brxTOverlayGenerator::Draw(const TOverlay &AOverlay)
{
    TBitmap32 bitmap(AOverlay.Width, AOverlay.Height);
    // Drawn onto transparency: colours keep themselves where nothing lies below them.
    bitmap.SetCombineMode(TCombineMode::cmMerge);
    AOverlay.Draw(bitmap);
    return bitmap.Image();
}

bool brxTOverlayGenerator::WriteAll(const QString &AFolder, QString &AError)
{
    for (const TOverlay &overlay : Overlays()) {
        const QString path = QDir(AFolder).filePath(overlay.FileName);
        QImageWriter writer(path);
        const bool jpeg = path.endsWith(QLatin1String(".jpg"));
        if (jpeg)
            writer.setQuality(JpegQuality);
        const QImage image = Draw(overlay);
        if (!writer.write(jpeg ? image.convertToFormat(QImage::Format_RGB32) : image)) {
            AError = QStringLiteral("%1: %2").arg(path, writer.errorString());
            return false;
        }
    }
    return true;
}
