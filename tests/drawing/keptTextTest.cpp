// Texts drawn from their kept pixels must come out exactly as Qt draws them.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>

#include "canvasFont.h"
#include "imageCanvas.h"

namespace {

constexpr QRgb background = 0xFF336699;
constexpr Color fontColour = clYellow;
constexpr Color brushColour = clRed;
constexpr QSize imageSize{120, 60};

QImage blank()
{
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// The text as Qt itself draws it: the cell filled for a solid brush, the glyphs on the baseline.
QImage drawnByQt(const FontSettings& settings, int x, int y, const std::string& text, BrushStyle brush)
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const QFont font = qtFont(settings);
    const QFontMetrics metrics(font);
    const QString s = canvasText(text);
    if (brush == BrushStyle::Solid)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), QColor(Qt::red));
    painter.setFont(font);
    painter.setPen(QColor(Qt::yellow));
    painter.drawText(QPoint(x, y + metrics.ascent()), s);
    return image;
}

void useFont(ImageCanvas& canvas, const FontSettings& settings, BrushStyle brush)
{
    canvas.setFontName(settings.name);
    canvas.setFontSize(settings.points);
    canvas.setFontBold(settings.bold);
    canvas.setFontColor(fontColour);
    canvas.setBrushColor(brushColour);
    canvas.setBrushStyle(brush);
}

TEST(KeptText, DrawsWhatQtDrawsForAnyFontTextAndPlace)
{
    const FontSettings fonts[] = {
        {"arial", 6, true, clBlack},  {"MS Sans Serif", 8, false, clBlack}, {"arial", 0, false, clBlack},
        {"Arial", 30, true, clBlack}, {"DejaVu Serif", 11, false, clBlack},
    };
    // The last is too wide to keep and goes through Qt each time.
    const std::string texts[]
        = {"360", "E_g", "j\xC3\x85/\xC6\x92\xC2\xBF", "FRM", "12.3 / 45", " ", std::string(300, 'W')};
    const QPoint places[] = {{5, 5}, {-4, -6}, {imageSize.width() - 8, imageSize.height() - 5}};
    for (const FontSettings& font : fonts)
        for (const std::string& text : texts)
            for (const QPoint at : places)
                for (const BrushStyle brush : {BrushStyle::Solid, BrushStyle::Clear}) {
                    SCOPED_TRACE(font.name + " " + std::to_string(font.points) + (font.bold ? " bold " : " ")
                                 + text.substr(0, 12) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y())
                                 + (brush == BrushStyle::Solid ? " solid" : " clear"));
                    QImage image = blank();
                    ImageCanvas canvas(image);
                    useFont(canvas, font, brush);
                    // Through Qt, then kept, then from what was kept.
                    for (int pass = 0; pass < 3; ++pass) {
                        image.fill(background);
                        canvas.textOut(at.x(), at.y(), text);
                        canvas.endPainting();
                        ASSERT_TRUE(image == drawnByQt(font, at.x(), at.y(), text, brush)) << "pass " << pass;
                    }
                }
}

TEST(KeptText, StaysRightWhenTheFontChangesAndWhenOldTextsAreDropped)
{
    QImage image = blank();
    ImageCanvas canvas(image);
    const FontSettings small{"arial", 8, true, clBlack};
    const FontSettings large{"arial", 14, false, clBlack};
    const auto expectLikeQt = [&](const FontSettings& font, const std::string& text) {
        useFont(canvas, font, BrushStyle::Clear);
        for (int pass = 0; pass < 3; ++pass) {
            image.fill(background);
            canvas.textOut(10, 10, text);
            canvas.endPainting();
            EXPECT_TRUE(image == drawnByQt(font, 10, 10, text, BrushStyle::Clear)) << text << " pass " << pass;
        }
        const QFontMetrics metrics(qtFont(font));
        EXPECT_EQ(canvas.textWidth(text), metrics.horizontalAdvance(canvasText(text))) << text;
        EXPECT_EQ(canvas.textHeight(text), metrics.height()) << text;
    };
    for (int round = 0; round < 2; ++round) {
        expectLikeQt(small, "30");
        expectLikeQt(large, "30");
    }
    // Enough other texts to push both out.
    for (size_t n = 0; n < CanvasFont::keptTexts; ++n)
        canvas.textWidth(std::to_string(1000 + n));
    expectLikeQt(large, "30");
    expectLikeQt(small, "30");
}

} // namespace
