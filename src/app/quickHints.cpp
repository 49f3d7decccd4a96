/*
 * Lays out a help sheet at fixed pixel positions: sample controls and two pictures, with text
 * labels beside or below them. The constructor passes the dialog as parent to each child, so Qt
 * deletes them with it, and leaves both picture labels empty. showEvent fills the pictures at the
 * first opening and moves the focus to the OK button at each one. Only that button is connected to
 * a slot here.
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

QLabel* makeHint(QWidget* parent, const char* text, QRect place, Sizing sizing = Sizing::FitText,
                 const QFont& font = smallFont())
{
    return makeLabel(parent, text, place, font, Wrap::WordWrap, sizing);
}

// Our metrics would need a fourth line for the teal hint, running it into the one below it; a
// pixel less per space keeps it in the three lines of its place.
QFont tightFont()
{
    QFont font = smallFont();
    // Word spacing is added to the font's own space width, so -1 narrows the gaps between words
    // and leaves the letters as they are.
    font.setWordSpacing(-1);
    return font;
}

} // namespace

QuickHintsDialog::QuickHintsDialog(QWidget* parent)
    : QDialog(parent)
{
    prepareDialogWindow(*this, "Quorvane - Quick Hints", {465, 393});
    Bevel1 = makeFrameBevel(this, {10, 10, 446, 371});
    ProductName = makeLabel(this, "Some quick hints...", {23, 15, 164, 25}, productFont(), Wrap::SingleLine,
                            Sizing::FitText);

    SpeedButton5 = makeArrowButton(this, {37, 51, 25, 25}, ArrowDirection::Up);
    SpeedButton1 = makeArrowButton(this, {25, 75, 25, 25}, ArrowDirection::Left);
    SpeedButton3 = makeArrowButton(this, {49, 75, 25, 25}, ArrowDirection::Right);
    Comments = makeHint(this, "Rate One turn left and right. The forward arrow cancels a turn.", {79, 56, 122, 50});

    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setRange(0, 20);
    ScrollBar1->setValue(15);
    // The page step also sets the thumb's length: 60 / (20 + 60) makes it about three quarters of
    // the groove.
    ScrollBar1->setPageStep(60);
    ScrollBar1->setGeometry(42, 112, 17, 79);
    Label2 = makeHint(this,
                      "Scroll Bars control various numeric functions like thrust, OBS setting, wind direction etc.",
                      {79, 121, 123, 55});

    // The pictures are drawn when the sheet first opens (showEvent); none is seen before.
    Image1 = makePicture(this, QImage(), {23, 201, 174, 174});
    Label1 = makeHint(this,
                      "Drag the heading bug and compass card on each instrument with the right and left mouse "
                      "buttons.",
                      {203, 270, 135, 52});

    Image2 = makePicture(this, QImage(), {225, 51, 214, 94});
    Label3 = makeHint(this,
                      "Drag the 3D viewport with the mouse to position the aircraft over the landscape. Alter the view "
                      "with the tabs below the display.",
                      {225, 150, 213, 39}, Sizing::FitText, tightFont());
    QPalette tealGround = Label3->palette();
    tealGround.setColor(QPalette::Window, teal);
    tealGround.setColor(QPalette::WindowText, Qt::white);
    Label3->setPalette(tealGround);
    // A label paints no ground of its own by default; without this the teal would not show behind
    // the white text.
    Label3->setAutoFillBackground(true);
    Label4 = makeHint(this,
                      "Use the scroll bars on the side of the display to alter the PITCH and ALTITUDE of the view.",
                      {225, 195, 216, 52}, Sizing::Fixed);

    OKButton = makeOkButton(this, {355, 348, 77, 23});
    connect(OKButton, &QPushButton::clicked, this, &QuickHintsDialog::OKButtonClick);
}

void QuickHintsDialog::OKButtonClick()
{
    accept();
}

void QuickHintsDialog::showEvent(QShowEvent* event)
{
    // Image1 answers for both, as the two pictures are set together; later openings keep them.
    if (Image1->pixmap().isNull()) {
        Image1->setPixmap(QPixmap::fromImage(headingIndicatorPicture()));
        Image2->setPixmap(QPixmap::fromImage(worldViewPicture()));
    }
    QDialog::showEvent(event);
    // Done at each showing, since the focus may have been elsewhere when the sheet last closed.
    // This reason does not count as a keyboard move, as Tab would.
    OKButton->setFocus(Qt::ActiveWindowFocusReason);
}
