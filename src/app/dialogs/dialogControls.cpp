/*
 * Shared building blocks for the dialogs: one function prepares the window, and the others make a
 * control, name it, place it and return it. The parent widget owns what they return. Callers pass
 * places in the parent's coordinates.
 */
#include "dialogControls.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "uiFonts.h"

namespace {

// A green tick of our own: looking up the style's standard OK icon is a noticeable part of the
// start-up.
QIcon okGlyph()
{
    QImage glyph(16, 16, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{{3.5, 8.5}, {6.5, 11.5}, {12.5, 4.0}});
    // Painting must have ended before the image is turned into a pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(glyph));
}

} // namespace

void prepareDialogWindow(QDialog& dialog, const QString& caption, QSize clientSize)
{
    dialog.setWindowTitle(caption);
    dialog.setFont(uiFont(13));
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    dialog.setPalette(palette);
    // The size is fixed before the move, whose offset of half that size centres the dialog in the
    // screen area left free by task bars.
    dialog.setFixedSize(clientSize);
    dialog.setSizeGripEnabled(false);
    // Placing it here also keeps the dialog from centring itself over its parent when shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - QPoint(clientSize.width() / 2, clientSize.height() / 2));
}

// Font and wrapping are set before measuring, since both decide the size. Wrapped text keeps its
// width and grows only downwards: a place of 268 by 13 whose text needs 26 pixels becomes 268 by
// 26. A single line takes the larger of place and size hint in each direction. Neither ever
// shrinks the place.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect place, const QFont& font, Wrap wrap,
                  Sizing sizing)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap == Wrap::WordWrap);
    if (sizing == Sizing::FitText && wrap == Wrap::WordWrap)
        place.setHeight(std::max(place.height(), label->heightForWidth(place.width())));
    else if (sizing == Sizing::FitText)
        place.setSize(place.size().expandedTo(label->sizeHint()));
    label->setGeometry(place);
    return label;
}

QLabel* makePicture(QWidget* parent, const char* name, const QImage& picture, QRect place)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setPixmap(QPixmap::fromImage(picture));
    // Without this the pixmap would keep its own size and be cut off by a smaller place.
    image->setScaledContents(true);
    image->setGeometry(place);
    return image;
}

QFrame* makeFrameBevel(QWidget* parent, const char* name, QRect place)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(place);
    return bevel;
}

QPushButton* makeOkButton(QWidget* parent, QRect place)
{
    auto* button = new QPushButton(okGlyph(), "OK", parent);
    button->setObjectName("okButton");
    button->setFont(uiFont(11, QFont::Bold));
    // As the default button it is pressed by Enter in the dialog.
    button->setDefault(true);
    button->setGeometry(place);
    return button;
}

QFont smallFont() { return uiFont(11); }
QFont versionFont() { return uiFont(13, QFont::Bold); }
QFont productFont() { return uiFont(20); }
