/*
 * Paints every picture of the program in code with QPainter: the application icon at any size, the
 * title and product pictures for the about box, and one toolbar icon per command id. Toolbar icons
 * go through GridIcon, which hands a transparent, antialiased 32 x 32 image to a drawing function.
 * Shared helpers draw pages, ruled lines, the printer and a gauge in those grid coordinates.
 * TitlePicture embeds AppIconImage, so a change to the icon shows in the title as well.
 */
#include "app/Artwork.h"

#include "app/CommandTable.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kIconGrid = 32; // toolbar pictures are drawn on a 32 x 32 grid

// A 32 x 32 picture drawn by `draw` on a transparent ground.
template <typename Draw> QIcon GridIcon(Draw draw)
{
    // Premultiplied ARGB filled transparent keeps everything outside the drawing see-through on
    // any toolbar background.
    QImage image(kIconGrid, kIconGrid, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter is ended explicitly so painting is finished before the image is turned into a
    // pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

// Pen and brush stay set after the call; callers set their own before drawing more.
void Page(QPainter& p, const QRectF& rect)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(rect);
}

// Draws nCount horizontal lines from x0 to x1, the first at y0 and each `step` lower; e.g. (9, 23,
// 9, 5, 4) rules y = 9, 13, 17, 21 and 25.
void Lines(QPainter& p, qreal x0, qreal x1, qreal y0, int nCount, qreal step)
{
    p.setPen(QPen(QColor(90, 110, 160), 1.5));
    for (int i = 0; i < nCount; ++i)
        p.drawLine(QPointF(x0, y0 + i * step), QPointF(x1, y0 + i * step));
}

// The order makes the picture: the paper at the back is partly hidden by the body drawn next, the
// output sheet then overlaps the body's bottom, and the lamp goes on top.
void Printer(QPainter& p)
{
    Page(p, QRectF(9, 3, 14, 10));
    p.setPen(QPen(QColor(50, 50, 50), 1.5));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    Page(p, QRectF(8, 20, 16, 9));
    p.setBrush(QColor(40, 200, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(25, 15.5), 1.5, 1.5);
}

void Gauge(QPainter& p, const QPointF& centre, qreal r, qreal dNeedleDeg)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(QColor(0, 224, 0), 2.5));
    // Qt arc angles are sixteenths of a degree counted anticlockwise from three o'clock; starting
    // at -60 with a span of -90 runs clockwise, giving a green band along the bottom from about
    // five to eight o'clock.
    p.drawArc(QRectF(centre.x() - r + 2, centre.y() - r + 2, 2 * r - 4, 2 * r - 4), -60 * 16,
              -90 * 16);
    // The needle angle counts clockwise from straight up: 0 points up and 90 to the right, and
    // since screen y grows downward the vertical part is -cos. With r = 13 and 50 degrees the tip
    // lands near (23.7, 9.6).
    const qreal dTheta = dNeedleDeg * M_PI / 180;
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(std::sin(dTheta), -std::cos(dTheta)) * (r - 3));
}

} // namespace

QImage AppIconImage(int nSize)
{
    QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All drawing uses a 64 x 64 design grid; the scale fits it to any size, e.g. 16 gives 0.25.
    p.scale(nSize / 64.0, nSize / 64.0);
    // A turbine seen from the front: casing, eight blades, hub.
    QRadialGradient casing(QPointF(32, 28), 34);
    casing.setColorAt(0, QColor(70, 110, 180));
    casing.setColorAt(1, QColor(20, 40, 90));
    p.setPen(QPen(QColor(200, 205, 215), 3));
    p.setBrush(casing);
    p.drawEllipse(QPointF(32, 32), 29, 29);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 230, 240));
    for (int i = 0; i < 8; ++i) {
        // Saving and restoring around each blade keeps the translations and rotations from adding
        // up, so blade i turns by exactly i x 45 degrees and eight blades fill the circle.
        p.save();
        p.translate(32, 32);
        p.rotate(i * 45);
        QPainterPath blade;
        blade.moveTo(0, -6);
        blade.cubicTo(8, -12, 10, -20, 4, -25);
        blade.lineTo(-2, -8);
        blade.closeSubpath();
        p.drawPath(blade);
        p.restore();
    }
    // The hub is drawn last so it covers the inner ends of the blades.
    p.setBrush(QColor(255, 190, 40));
    p.drawEllipse(QPointF(32, 32), 7, 7);
    return image;
}

QIcon AppIcon()
{
    QIcon icon;
    // Several rendered sizes let QIcon pick a sharp pixmap for each use instead of scaling one.
    for (int nSize : {16, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(AppIconImage(nSize)));
    return icon;
}

QImage TitlePicture()
{
    // No fill is needed here because the gradient covers the whole image.
    QImage image(360, 72, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 360, 0);
    sky.setColorAt(0, QColor(20, 40, 90));
    sky.setColorAt(1, QColor(70, 110, 180));
    p.fillRect(image.rect(), sky);
    // A 64-pixel icon with 4 pixels above and below centres it in the 72-pixel height; the text
    // box starts at 84, right of it.
    p.drawImage(QRect(8, 4, 64, 64), AppIconImage(64));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(44);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(255, 190, 40));
    p.drawText(QRect(84, 0, 270, 72), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Ruvara"));
    return image;
}

QImage ProductPicture()
{
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The ECU's case with its two-line display and the cable to the computer.
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(55, 60, 70));
    p.drawRoundedRect(QRectF(10, 10, 150, 90), 8, 8);
    p.setBrush(QColor(150, 190, 60));
    p.drawRect(QRectF(22, 24, 126, 36));
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(20, 40, 10));
    p.drawText(QPointF(26, 39), QStringLiteral("EGT650\u00B0C TH:75%"));
    p.drawText(QPointF(26, 55), QStringLiteral("112.5rpm Ub12.1"));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i == 0 ? QColor(220, 60, 50) : QColor(200, 200, 205));
        p.drawEllipse(QPointF(40 + i * 30, 80), 7, 7);
    }
    QPainterPath cable;
    // The cable starts at x = 160, the right edge of the case drawn above, and bends down to the
    // picture's lower right.
    cable.moveTo(160, 55);
    cable.cubicTo(185, 55, 175, 100, 195, 110);
    p.setPen(QPen(QColor(30, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    return image;
}

QIcon ToolbarIcon(int nCommandId)
{
    // An id without a picture gets a null QIcon.
    switch (nCommandId) {
    case ID_FILE_OPEN:
        return GridIcon([](QPainter& p) {
            p.setPen(QPen(QColor(150, 110, 20), 1.5));
            p.setBrush(QColor(240, 200, 80));
            p.drawRect(QRectF(3, 8, 24, 18));
            p.setBrush(QColor(255, 225, 120));
            // The lighter front flap is drawn after the folder's back so it overlaps it.
            p.drawPolygon(QPolygonF({{3, 26}, {9, 14}, {30, 14}, {27, 26}}));
        });
    case ID_FILE_SAVE:
        return GridIcon([](QPainter& p) {
            p.setPen(QPen(QColor(20, 40, 90), 1.5));
            p.setBrush(QColor(60, 100, 180));
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 4, 14, 9));
            p.setBrush(QColor(200, 205, 215));
            p.drawRect(QRectF(8, 18, 16, 10));
        });
    case ID_ENTER_COMMENTS:
        return GridIcon([](QPainter& p) {
            Page(p, QRectF(6, 3, 20, 26));
            Lines(p, 9, 23, 9, 5, 4);
        });
    case ID_FILE_PRINT_PREVIEW:
        return GridIcon([](QPainter& p) {
            Page(p, QRectF(4, 2, 18, 24));
            Lines(p, 7, 19, 7, 3, 4);
            p.setPen(QPen(QColor(40, 40, 40), 2.5));
            // The lens brush has alpha 180, so the ruled lines of the page show through it.
            p.setBrush(QColor(200, 230, 255, 180));
            p.drawEllipse(QPointF(19, 19), 6, 6);
            p.drawLine(QPointF(23.5, 23.5), QPointF(29, 29));
        });
    case ID_FILE_PRINT:
        // Printer already takes a QPainter&, so it is passed to GridIcon without a lambda.
        return GridIcon(Printer);
    case ID_START_RECORDING:
        return GridIcon([](QPainter& p) {
            p.setPen(QPen(QColor(120, 0, 0), 1.5));
            p.setBrush(QColor(220, 30, 30));
            p.drawEllipse(QPointF(16, 16), 10, 10);
        });
    case ID_STOP_RECORDING:
        return GridIcon([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1.5));
            p.setBrush(QColor(60, 60, 60));
            p.drawRect(QRectF(7, 7, 18, 18));
        });
    case ID_AXIS_SCALING:
        return GridIcon([](QPainter& p) {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(QPointF(6, 4), QPointF(6, 27));
            p.drawLine(QPointF(5, 26), QPointF(29, 26));
            // Filled triangles at the open ends of the two axes serve as arrowheads.
            p.drawPolygon(QPolygonF({{6, 2}, {3, 8}, {9, 8}}));
            p.drawPolygon(QPolygonF({{30, 26}, {24, 23}, {24, 29}}));
            p.setPen(QPen(QColor(0, 0, 255), 2));
            p.drawPolyline(QPolygonF({{8, 22}, {14, 12}, {19, 17}, {26, 7}}));
        });
    case ID_CURVE_LAYOUT:
        return GridIcon([](QPainter& p) {
            const QColor colors[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0)};
            // Three waves lie 8 pixels apart, with pen widths 1, 2 and 3.
            for (int i = 0; i < 3; ++i) {
                QPainterPath wave;
                wave.moveTo(3, 8 + 8 * i);
                wave.cubicTo(11, 2 + 8 * i, 20, 14 + 8 * i, 29, 8 + 8 * i);
                p.setPen(QPen(colors[i], 1.0 + i));
                p.drawPath(wave);
            }
        });
    case ID_INSTRUMENTS:
        return GridIcon([](QPainter& p) { Gauge(p, QPointF(16, 16), 13, 50); });
    case ID_CONNECTION_SETTINGS:
        return GridIcon([](QPainter& p) {
            p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
            QPainterPath cable;
            cable.moveTo(4, 28);
            cable.cubicTo(4, 18, 14, 22, 14, 16);
            p.drawPath(cable);
            p.setPen(QPen(QColor(40, 40, 40), 1.5));
            p.setBrush(QColor(180, 185, 195));
            p.drawRoundedRect(QRectF(9, 7, 12, 10), 2, 2);
            p.setPen(QPen(QColor(120, 120, 120), 2.5));
            p.drawLine(QPointF(12, 7), QPointF(12, 2));
            p.drawLine(QPointF(18, 7), QPointF(18, 2));
            p.setPen(QPen(QColor(0, 160, 0), 2));
            p.drawArc(QRectF(18, 14, 12, 12), 0, 90 * 16);
        });
    case ID_APP_ABOUT:
        return GridIcon([](QPainter& p) {
            p.setPen(QPen(QColor(20, 40, 90), 1.5));
            p.setBrush(QColor(60, 100, 180));
            p.drawEllipse(QPointF(16, 16), 13, 13);
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(20);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::white);
            // The question mark is centred over the full 32 x 32 grid, which puts it in the middle
            // of the circle at (16, 16).
            p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
        });
    default:
        return {};
    }
}
