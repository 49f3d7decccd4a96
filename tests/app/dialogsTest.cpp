// The splash window, the about box and the quick hints, as a user sees them: every text shown
// whole, nothing covering a text, everything inside the window, and the dialogs opening modally
// over a simulation that goes on.
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "aboutBox.h"
#include "keyList.h"
#include "keysSheet.h"
#include "quickHints.h"
#include "readableDialogs.h"
#include "splashWindow.h"
#include "trainerFixture.h"

namespace {

// Its caption, the window's font, a size that cannot change, and centred on the screen.
void expectDialogWindow(const QDialog& dialog, const QString& caption)
{
    SCOPED_TRACE(caption.toStdString());
    EXPECT_EQ(dialog.windowTitle(), caption);
    // Equal minimum and maximum sizes are what fix the size; the line after checks that the window
    // already has that one size.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.size(), dialog.minimumSize());
    EXPECT_EQ(dialog.font().pixelSize(), 13);
    EXPECT_EQ(dialog.font().family(), "Liberation Sans");
    // QRect::center() rounds down to whole pixels (a width of 10 starting at 0 gives 4), so each
    // axis may be one pixel out. The Manhattan length adds both axes, hence the limit of 2.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((dialog.geometry().center() - screenCentre).manhattanLength(), 2);
}

// The logo is shown at its own size, not stretched.
void expectWholeLogo(const QWidget& dialog)
{
    const QLabel* logo = controlOf<QLabel>(dialog, "logo");
    EXPECT_FALSE(logo->pixmap().isNull());
    // A pixmap's size is in device pixels and a label's in logical ones, so this equality also
    // needs a device pixel ratio of 1.
    EXPECT_EQ(logo->pixmap().size(), logo->size());
}

// Counts the pixels of exactly this colour, alpha ignored, so a shade blended by antialiasing is
// not counted. The area has to lie inside the image, because QImage::pixel() has no meaningful
// answer outside it.
int countPixels(const QImage& image, QRgb colour, QRect area)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the area, so both loops
    // include them: {60, 0, 54, 30} covers x 60 to 113 and y 0 to 29.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return count;
}

QImage pictureOf(const QLabel* label) { return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

const QString platformComment = "For Linux desktops with Qt 6";
const QString licenceLine = "Free software under the GNU GPL, version 3 or later";

// Holds the main window's dialogs for one test. They are found among the window's children, so the
// window's object tree owns them and the tests must not delete them. A dialog that is not found
// leaves a null pointer, which the tests of the single dialogs assert against first.
struct Dialogs : TrainerFixture {
    AboutBox* about = nullptr;
    QuickHintsDialog* help = nullptr;
    KeysSheet* keys = nullptr;

    Dialogs()
    {
        // Has to come before the lookups: the pointers are set once, here, and would not notice
        // dialogs created later.
        window->createDialogs();
        about = window->findChild<AboutBox*>();
        help = window->findChild<QuickHintsDialog*>();
        keys = window->findChild<KeysSheet*>();
    }
};

// One way to open a dialog: the menu item's object name and a function that picks the dialog. It
// is a function because the table is built without a fixture; each test passes its own.
struct OpenCase {
    const char* name;
    const char* menuItem;
    std::function<QDialog*(Dialogs&)> dialog;
};

std::vector<OpenCase> openCases()
{
    return {
        {"about", "aboutItem", [](Dialogs& d) -> QDialog* { return d.about; }},
        {"quick hints", "quickHintsItem", [](Dialogs& d) -> QDialog* { return d.help; }},
        {"keys", "keysItem", [](Dialogs& d) -> QDialog* { return d.keys; }},
    };
}

} // namespace

TEST(Splash, ShowsTheProductWithoutAWayToCloseIt)
{
    SplashWindow splash;
    expectDialogWindow(splash, "Welcome to Quorvane");
    const Qt::WindowFlags flags = splash.windowFlags();
    // The hints are joined into one mask, so a single one of them set makes the result nonzero and
    // fails the check.
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
    expectTexts(splash, {"Quorvane", "Version 5.0a", platformComment});
    expectWholeLogo(splash);
    expectLabelsReadable(splash);
}

TEST_F(Dialogs, AboutBoxShowsTheProductAndAnOkButton)
{
    ASSERT_NE(about, nullptr);
    expectDialogWindow(*about, "Quorvane - About");
    expectTexts(*about, {"Quorvane", "Version 5.0a", platformComment, licenceLine, "OK"});
    // The licence line under the platforms, in the same font, at the same left edge.
    const QLabel* platforms = controlOf<QLabel>(*about, "comments");
    const QLabel* licence = controlOf<QLabel>(*about, "licence");
    EXPECT_EQ(licence->font(), platforms->font());
    EXPECT_EQ(licence->x(), platforms->x());
    // bottom() is the last row of the upper label, so a greater y means that the two do not
    // overlap. Positions are relative to the parent widget, so the comparison holds only while
    // both labels share a parent.
    EXPECT_GT(licence->y(), platforms->geometry().bottom());
    expectWholeLogo(*about);
    const QPushButton* ok = controlOf<QPushButton>(*about, "okButton");
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_TRUE(ok->isDefault());
    expectLabelsReadable(*about);
}

TEST_F(Dialogs, QuickHintsShowEveryHint)
{
    ASSERT_NE(help, nullptr);
    expectDialogWindow(*help, "Quorvane - Quick Hints");
    expectTexts(*help,
                {"Some quick hints...", "Rate One turn left and right. The forward arrow cancels a turn.",
                 "Scroll Bars control various numeric functions like thrust, OBS setting, wind direction etc.",
                 "Drag the heading bug and compass card on each instrument with the right and left mouse "
                 "buttons.",
                 "Drag the 3D viewport with the mouse to position the aircraft over the landscape. Alter the "
                 "view with the tabs below the display.",
                 "Use the scroll bars on the side of the display to alter the PITCH and ALTITUDE of the view.", "OK"});
    const QLabel* viewHint = controlOf<QLabel>(*help, "worldViewHint");
    EXPECT_EQ(viewHint->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x80));
    EXPECT_EQ(viewHint->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The Window colour in the palette is painted behind a label only when it fills its own
    // background; without this the colour checked above would not show.
    EXPECT_TRUE(viewHint->autoFillBackground());
    EXPECT_TRUE(controlOf<QPushButton>(*help, "okButton")->isDefault());
    expectLabelsReadable(*help);
}

TEST_F(Dialogs, KeysSheetListsEveryKeyAndMouseAction)
{
    ASSERT_NE(keys, nullptr);
    expectDialogWindow(*keys, "Quorvane - Keys");
    QStringList texts{"Keys and mouse", "Keys", "Mouse", "OK"};
    // The expected lines come from the lists themselves, so an entry added to keyList() or
    // mouseList() must appear on the sheet without a change here.
    for (const auto& lines : {keyList(), mouseList()})
        for (const KeyHelp& line : lines)
            texts << line.keys << line.action;
    expectTexts(*keys, texts);
    EXPECT_TRUE(controlOf<QPushButton>(*keys, "okButton")->isDefault());
    expectLabelsReadable(*keys);
}

TEST_F(Dialogs, PicturedButtonsCarryTheMainWindowsGlyphsAndDoNothing)
{
    // QIcon has no comparison of its own, so the glyphs are compared as images rendered at one
    // size.
    const auto glyph = [](const QToolButton* button) { return button->icon().pixmap(16, 16).toImage(); };
    for (const char* name : {"straightButton", "turnLeftButton", "turnRightButton"}) {
        SCOPED_TRACE(name);
        QToolButton* pictured = controlOf<QToolButton>(*help, name);
        // The dialog and the instrument panel use the same object names, so each search starts
        // from its own parent.
        EXPECT_EQ(glyph(pictured), glyph(controlOf<QToolButton>(*control<QWidget>("instrumentPanel"), name)));
        pictured->click();
    }
    controlOf<QScrollBar>(*help, "scrollBar")->setValue(3);
    // Gives the simulation a step in which a click or scroll wrongly wired to it would show in the
    // turn rate or the airspeed.
    tick();
    EXPECT_EQ(state().turnRateNumber, 0);
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 0");
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(Dialogs, HintPicturesComeFromTheInstrumentAndTheWorldView)
{
    help->show();
    const QImage dial = pictureOf(controlOf<QLabel>(*help, "headingIndicatorPicture"));
    ASSERT_EQ(dial.size(), QSize(174, 174));
    // Heading 0 with the bug at 0: the yellow bug sits at the top of the card and nowhere else.
    EXPECT_GT(countPixels(dial, qRgb(255, 255, 0), {60, 0, 54, 30}), 0);
    // Full width, from row 40 to the last row, 173. Rows 30 to 39 belong to neither area, so the
    // bug may reach into them.
    EXPECT_EQ(countPixels(dial, qRgb(255, 255, 0), {0, 40, 174, 134}), 0);
    // Columns and rows 60 to 113, the square around the middle of a dial 174 pixels wide.
    EXPECT_GT(countPixels(dial, qRgb(255, 0, 0), {60, 60, 54, 54}), 0); // the aircraft outline
    EXPECT_GT(countPixels(dial, qRgb(255, 255, 255), dial.rect()), 0);
    EXPECT_GT(countPixels(dial, qRgb(0, 0, 0), dial.rect()), dial.width() * dial.height() / 2);

    const QImage view = pictureOf(controlOf<QLabel>(*help, "worldViewPicture"));
    ASSERT_EQ(view.size(), QSize(214, 94));
    // The minimum counts in this block leave room for small changes in drawing, out of 214 x 94 =
    // 20116 pixels; only the grey has to be absent altogether.
    EXPECT_GT(countPixels(view, qRgb(0, 128, 0), view.rect()), 200);    // the grid
    EXPECT_EQ(countPixels(view, qRgb(128, 128, 128), view.rect()), 0);  // in green only
    EXPECT_GT(countPixels(view, qRgb(255, 255, 0), view.rect()), 20);   // the track
    EXPECT_GT(countPixels(view, qRgb(255, 0, 0), view.rect()), 20);     // omni line and towers
    EXPECT_GT(countPixels(view, qRgb(255, 255, 255), view.rect()), 10); // aircraft and towers
}

TEST_F(Dialogs, OpeningTwiceShowsTheSameDialogWithOkFocused)
{
    for (const OpenCase& c : openCases()) {
        SCOPED_TRACE(c.name);
        QDialog* dialog = c.dialog(*this);
        QPushButton* ok = controlOf<QPushButton>(*dialog, "okButton");
        std::vector<QImage> shown;

        // Must be called before the menu item is triggered, because trigger() returns only once
        // the dialog has closed; the zero timer then fires inside the dialog's own event loop. The
        // close function is copied into the timer's lambda since the parameter is gone by then,
        // while the locals taken by reference are still alive.
        const auto closeWhenOpen = [&](std::function<void()> close) {
            QTimer::singleShot(0, dialog, [&, close] {
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_TRUE(dialog->isModal());
                EXPECT_EQ(dialog->focusWidget(), ok);
                shown.push_back(dialog->grab().toImage());
                close();
            });
        };
        closeWhenOpen([ok] { ok->click(); });
        control<QAction>(c.menuItem)->trigger();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);

        // Focus moved away before the second opening still starts at OK; the window's close closes it.
        dialog->findChild<QLabel*>()->setFocus();
        // QDialog turns a close from the window into a rejection, so the result tells this way out
        // from the OK button's Accepted.
        closeWhenOpen([dialog] { dialog->close(); });
        control<QAction>(c.menuItem)->trigger();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);

        // Guards the indexing below: if a timer had not fired inside the dialog, there would be
        // fewer than two pictures.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], shown[1]);
    }
}

TEST_F(Dialogs, SimulationGoesOnBehindAnOpenDialog)
{
    constexpr float knots = 360; // 16 world units a second
    constexpr double openSeconds = 10;
    constexpr int passLimit = 100000; // event-loop passes before the test gives up
    constexpr float distanceTolerance = 0.05f;

    for (const OpenCase& c : openCases()) {
        SCOPED_TRACE(c.name);
        QDialog* dialog = c.dialog(*this);
        // The bar holds the speed negated, so -360 sets 360 knots.
        control<QScrollBar>("speedBar")->setValue(static_cast<int>(-knots));
        // The readout must start from zero for the check of 00:00:10 at the end; the start values
        // are read only after the tick that follows.
        control<QPushButton>("clockResetButton")->click();
        tick();
        const double startRunTime = time().runTime;
        const float startX = state().aircraftX;
        const float startY = state().aircraftY;

        // The main window's own timer, made to fire on every pass of the dialog's loop; each tick
        // is followed by 50 ms on the fake clock.
        QTimer* simulatorTimer = control<QTimer>("simulatorTimer");
        simulatorTimer->setInterval(0);
        simulatorTimer->start();
        // Slots run in the order of their connection, so this one comes after those the window
        // connected earlier.
        const QMetaObject::Connection afterTick = QObject::connect(simulatorTimer, &QTimer::timeout, [&] {
            machine.advance(50);
            // Ten seconds are 200 steps of 0.05, and their floating-point sum may end just below
            // 10; the small allowance avoids one step too many.
            if (time().runTime - startRunTime >= openSeconds - 1e-6)
                dialog->accept();
        });
        int passes = 0;
        QTimer guard;
        guard.setInterval(0);
        // Ends the dialog if the run time never gets there, as trigger() would otherwise not
        // return. The count then stands at passLimit + 1, which the assertion below reports.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (++passes > passLimit)
                dialog->reject();
        });
        guard.start();

        control<QAction>(c.menuItem)->trigger();
        guard.stop();
        simulatorTimer->stop();
        // The lambda refers to locals of this case. Left connected, it would outlive them and also
        // advance the clock a second time per tick in the next case.
        QObject::disconnect(afterTick);

        ASSERT_LE(passes, passLimit) << "the main window's timer stood still";
        const float travelled = std::hypot(state().aircraftX - startX, state().aircraftY - startY);
        const double seconds = time().runTime - startRunTime;
        // Uses the seconds really flown, not the nominal ten: one extra step of 50 ms is 0.8 units
        // at 16 units a second, far over the distance tolerance.
        const auto expected = static_cast<float>(knots / 3600 * state().speedScale * seconds);
        // Allows one step of 0.05 s beyond the goal, and a little rounding.
        EXPECT_NEAR(seconds, openSeconds, 0.06);
        EXPECT_NEAR(travelled, expected, distanceTolerance);
        EXPECT_EQ(control<QLabel>("clockReadout")->text(), "00:00:10");
    }
}
