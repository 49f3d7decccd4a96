/*
 * Lays out a sheet of fixed size from labels, idle controls and two pictures, and puts off drawing
 * the pictures until it is first shown. The constructor makes both picture labels with null images
 * and keeps pointers to them and to the OK button. showEvent fills the labels once, from the
 * functions of hintPictures.h, and gives OK the focus at each show. The places are absolute, so a
 * longer text or another font may no longer fit its rectangle.
 */
#include "quickHints.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>

#include "arrowGlyphs.h"
#include "dialogControls.h"
#include "hintPictures.h"

namespace {

const QColor teal(0x00, 0x80, 0x80);

// A hint in another font has to name its sizing too, since the font is the last default; the teal
// hint does so with tightFont().
QLabel* makeHint(QWidget* parent, const char* name, const char* text, QRect place, Sizing sizing = Sizing::FitText,
                 const QFont& font = smallFont())
{
    return makeLabel(parent, name, text, place, font, Wrap::WordWrap, sizing);
}

QToolButton* makePicturedButton(QWidget* parent, const char* name, QRect place, ArrowDirection direction)
{
    QToolButton* button = makeArrowButton(parent, place, direction);
    button->setObjectName(name);
    return button;
}

// Our metrics would need a fourth line for the teal hint, running it into the one below it; a
// pixel less per space keeps it in the three lines of its place.
QFont tightFont()
{
    QFont font = smallFont();
    font.setWordSpacing(-1);
    return font;
}

} // namespace

QuickHintsDialog::QuickHintsDialog(QWidget* parent)
    : QDialog(parent)
{
    prepareDialogWindow(*this, "Quorvane - Quick Hints", {465, 393});
    makeFrameBevel(this, "frame", {10, 10, 446, 371});
    makeLabel(this, "title", "Some quick hints...", {23, 15, 164, 25}, productFont(), Wrap::SingleLine,
              Sizing::FitText);

    makePicturedButton(this, "straightButton", {37, 51, 25, 25}, ArrowDirection::Up);
    makePicturedButton(this, "turnLeftButton", {25, 75, 25, 25}, ArrowDirection::Left);
    makePicturedButton(this, "turnRightButton", {49, 75, 25, 25}, ArrowDirection::Right);
    makeHint(this, "turnHint", "Rate One turn left and right. The forward arrow cancels a turn.", {79, 56, 122, 50});

    auto* bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName("scrollBar");
    bar->setRange(0, 20);
    bar->setValue(15);
    // The page step sets the length of the thumb: 60 / (20 + 60), or three quarters of the groove
    // where the style draws it in proportion. As 60 is more than the whole range, a click beside
    // the thumb goes straight to an end.
    bar->setPageStep(60);
    bar->setGeometry(42, 112, 17, 79);
    makeHint(this, "scrollBarHint",
             "Scroll Bars control various numeric functions like thrust, OBS setting, wind direction etc.",
             {79, 121, 123, 55});

    // The pictures are drawn when the sheet first opens (showEvent); none is seen before.
    headingIndicatorPicture_ = makePicture(this, "headingIndicatorPicture", QImage(), {23, 201, 174, 174});
    makeHint(this, "instrumentHint",
             "Drag the heading bug and compass card on each instrument with the right and left mouse buttons.",
             {203, 270, 135, 52});

    // The place is 214 by 94, the size at which worldViewPicture() draws, as the 174 by 174 above
    // is that of the heading indicator. Change the two sides together, or the picture no longer
    // fits its label.
    worldViewPicture_ = makePicture(this, "worldViewPicture", QImage(), {225, 51, 214, 94});
    QLabel* viewHint = makeHint(this, "worldViewHint",
                                "Drag the 3D viewport with the mouse to position the aircraft over the landscape. "
                                "Alter the view with the tabs below the display.",
                                {225, 150, 213, 39}, Sizing::FitText, tightFont());
    // Changes a copy of the label's own palette, so that the roles not named here keep their
    // colours.
    QPalette tealGround = viewHint->palette();
    tealGround.setColor(QPalette::Window, teal);
    tealGround.setColor(QPalette::WindowText, Qt::white);
    viewHint->setPalette(tealGround);
    // A label leaves its ground unpainted by default; without this the white text would stand on
    // the dialog's own colour.
    viewHint->setAutoFillBackground(true);
    makeHint(this, "pitchHint",
             "Use the scroll bars on the side of the display to alter the PITCH and ALTITUDE of the view.",
             {225, 195, 216, 52}, Sizing::Fixed);

    okButton_ = makeOkButton(this, {355, 348, 77, 23});
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void QuickHintsDialog::showEvent(QShowEvent* event)
{
    // A null pixmap serves as the mark that nothing is drawn yet. Both pictures are set together,
    // so testing one is enough, and later openings reuse them.
    if (headingIndicatorPicture_->pixmap().isNull()) {
        headingIndicatorPicture_->setPixmap(QPixmap::fromImage(headingIndicatorPicture()));
        worldViewPicture_->setPixmap(QPixmap::fromImage(worldViewPicture()));
    }
    QDialog::showEvent(event);
    // Done at each show, not just the first, so a reopened sheet starts on OK whichever control
    // had the focus before.
    okButton_->setFocus(Qt::ActiveWindowFocusReason);
}
