/*
 * Paints the HUD onto a plain red image and inspects the pixels, then feeds a sample build log to
 * the shader and inspects the signal it raises. Neither test creates an OpenGL context.
 */
#include "liveview/gl/brxTGLLVHud.h"
#include "liveview/gl/brxTGLLVShader.h"
#include "tests/support/PixelProbe.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Painted(const brxTGLLVHud &AHud)
{
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    QPainter painter(&image);
    AHud.Paint(painter);
    return image;
}

brxTGLLVHud Hud(const QString &AText)
{
    brxTGLLVHud hud;
    // As wide as the image in Painted, so the band must reach the right edge.
    hud.SetViewerWidth(300);
    hud.SetFont(QStringLiteral("Segoe UI"), 30);
    hud.SetTextColor(delphi::RGB(0, 255, 0));
    hud.SetBackColor(delphi::RGB(0, 0, 0), 0.7f);
    hud.SetText(AText);
    return hud;
}

TEST(brxTGLLVHud, ABandAcrossTheTopWithTheTextOnlyWhileThereIsText)
{
    const QImage shown = Painted(Hud(QStringLiteral("LIVE")));
    // black at 0.7 over red
    EXPECT_TRUE(vtest::PixelIs(shown, QPoint(2, 2), QColor(77, 0, 0), 2));
    // 255 * 0.3 = 76.5, hence 77. This point is in the band's last row near the right edge, so it
    // checks height and width together.
    EXPECT_TRUE(vtest::PixelIs(shown, QPoint(297, brxTGLLVHud::TitleHeight - 1), QColor(77, 0, 0), 2));
    // The loose tolerance and low count allow for smoothed glyph edges and a substituted font.
    EXPECT_GT(vtest::CountPixels(shown, QRect(0, 0, 300, brxTGLLVHud::TitleHeight), QColor(0, 255, 0), 40), 20);
    EXPECT_TRUE(vtest::PixelIs(shown, QPoint(150, 140), QColor(255, 0, 0)));

    const QImage hidden = Painted(Hud(QString()));
    // No text means no band either: the whole image stays red.
    EXPECT_EQ(vtest::CountPixels(hidden, hidden.rect(), QColor(255, 0, 0)), 300 * 150);
}

TEST(brxTGLLVShader, AFailedBuildIsReportedAsLinesUnderTheComponentName)
{
    brxTGLLVShader shader;
    shader.setObjectName(QStringLiteral("Image"));
    QStringList reported;
    QObject::connect(&shader, &brxTGLLVShader::OnErrorEvent,
                     [&](QObject *ASender, const QStringList &AMsg) {
                         EXPECT_EQ(ASender, &shader);
                         reported = AMsg;
                     });
    // The log is split at its line breaks below a heading with the object name; the break at the
    // end yields the empty last entry.
    shader.HandleFailedInitialization(QStringLiteral("0:3(1): error: syntax error\n0:4: error: x undeclared\n"));
    EXPECT_EQ(reported, (QStringList{QStringLiteral("brxTGLLVShader.HandleFailedInitialization:[Image]"),
                                     QStringLiteral("0:3(1): error: syntax error"),
                                     QStringLiteral("0:4: error: x undeclared"), QString()}));
    EXPECT_FALSE(shader.Initialized());
    EXPECT_FALSE(shader.Apply());
}

} // namespace
