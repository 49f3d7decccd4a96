#include "logoDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "aircraftOutline.h"
#include "angles.h"
#include "logoPicture.h"
#include "uiFonts.h"

namespace {

constexpr QPointF dialCentre{16.5, 16.5};
constexpr double dialRadius = 12.5;

const QColor nightBlue(0x0B, 0x24, 0x45);
const QColor duskTeal(0x1B, 0x6A, 0x86);
const QColor cardWhite(0xF4, 0xF6, 0xF8);
const QColor trackYellow(0xFF, 0xD2, 0x3C);
const QColor aircraftOrange(0xFF, 0x80, 0x00);

// A point at a compass direction (degrees clockwise from the top) and distance from the centre.
QPointF onDial(double degrees, double distance)
{
    return dialCentre + QPointF(sinDeg(static_cast<float>(degrees)), -cosDeg(static_cast<float>(degrees))) * distance;
}

void drawBand(QPainter& painter)
{
    QLinearGradient band(0, 0, logoWidth, 0);
    band.setColorAt(0, nightBlue);
    band.setColorAt(1, duskTeal);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawRoundedRect(QRectF(0, 0, logoWidth, logoHeight), 5, 5);
}

// A compass ring with its tens of degrees and the trainer's own aircraft outline heading north-east.
void drawDial(QPainter& painter)
{
    painter.setPen(QPen(cardWhite, 1.2));
    painter.setBrush(QColor(255, 255, 255, 28));
    painter.drawEllipse(dialCentre, dialRadius, dialRadius);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double inner = degrees % 90 == 0 ? dialRadius - 4 : dialRadius - 2;
        painter.setPen(QPen(degrees == 0 ? trackYellow : cardWhite, degrees % 90 == 0 ? 1.5 : 1));
        painter.drawLine(onDial(degrees, inner), onDial(degrees, dialRadius));
    }

    // Outline angles grow counter-clockwise from the nose; the radius 58 of the nose fits the ring.
    constexpr double headingDegrees = 45;
    constexpr double scale = 9.0 / 58;
    QPolygonF outline;
    for (const ShapePoint& point : aircraftOutline)
        outline << onDial(headingDegrees - point.angle, point.radius * scale);
    painter.setPen(QPen(nightBlue, 0.6));
    painter.setBrush(aircraftOrange);
    painter.drawPolygon(outline);
}

void drawName(QPainter& painter)
{
    QFont font = uiFont(21, QFont::Bold);
    font.setItalic(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    QPainterPath name;
    name.addText(36, 23, font, "Quorvane");
    painter.setPen(Qt::NoPen);
    painter.setBrush(cardWhite);
    painter.drawPath(name);

    // A dotted track under the name, like the one the world view records.
    painter.setPen(QPen(trackYellow, 1.4, Qt::DotLine, Qt::RoundCap));
    painter.drawLine(QPointF(38, 28.5), QPointF(136, 28.5));
}

} // namespace

QImage drawLogo()
{
    QImage logo(logoWidth, logoHeight, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    // Unlike the instruments, the logo is a picture and may be smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    drawBand(painter);
    drawDial(painter);
    drawName(painter);
    return logo;
}
