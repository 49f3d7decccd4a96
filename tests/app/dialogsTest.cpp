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
#include "quickHints.h"
#include "splashWindow.h"
#include "trainerFixture.h"

namespace {

// Labels marked Fits may be larger than their place when our fonts need it, never smaller.
enum class Size { Exact, Fits };

struct ControlCase {
    const char* name;
    const QWidget* control;
    QRect place; // inside the parent
    QString text;
    int fontPixels;
    bool bold;
    Size size = Size::Exact;
};

QString textOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return {};
}

void expectControls(const std::vector<ControlCase>& cases)
{
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->pos(), c.place.topLeft());
        if (c.size == Size::Exact)
            EXPECT_EQ(c.control->size(), c.place.size());
        else
            EXPECT_EQ(c.control->size().expandedTo(c.place.size()), c.control->size());
        EXPECT_EQ(textOf(c.control), c.text);
        if (c.fontPixels != 0) {
            EXPECT_EQ(c.control->font().pixelSize(), c.fontPixels);
            EXPECT_EQ(c.control->font().bold(), c.bold);
        }
    }
}

// Every label shows its whole text, and no two labels cover each other.
void expectLabelsReadable(const QWidget& dialog)
{
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        if (label->wordWrap())
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        else
            EXPECT_EQ(label->size().expandedTo(label->sizeHint()), label->size());
        for (const QLabel* other : labels) {
            if (other != label && other->parentWidget() == label->parentWidget() && !other->text().isEmpty()) {
                EXPECT_FALSE(label->geometry().intersects(other->geometry())) << other->text().toStdString();
            }
        }
    }
}

void expectDialogWindow(const QDialog& dialog, const QString& caption, QSize clientSize)
{
    SCOPED_TRACE(caption.toStdString());
    EXPECT_EQ(dialog.windowTitle(), caption);
    EXPECT_EQ(dialog.minimumSize(), clientSize);
    EXPECT_EQ(dialog.maximumSize(), clientSize);
    EXPECT_EQ(dialog.font().pixelSize(), 13);
    EXPECT_EQ(dialog.font().family(), "Liberation Sans");
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((dialog.geometry().center() - screenCentre).manhattanLength(), 2);
}

int countPixels(const QImage& image, QRgb colour, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return count;
}

QImage pictureOf(const QLabel* label)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Dialogs : TrainerFixture {
    AboutBox* about = new AboutBox(form.get());
    QuickHintsDialog* help = new QuickHintsDialog(form.get());

    Dialogs()
    {
        form->AboutBox = about;
        form->helpForm = help;
    }
};

struct OpenCase {
    const char* name;
    QAction* MainWindow::*menuItem;
    std::function<QDialog*(Dialogs&)> dialog;
    std::function<QPushButton*(Dialogs&)> okButton;
};

std::vector<OpenCase> openCases()
{
    return {
        {"about", &MainWindow::About2, [](Dialogs& d) -> QDialog* { return d.about; },
         [](Dialogs& d) { return d.about->OKButton; }},
        {"quick hints", &MainWindow::QuickHints1, [](Dialogs& d) -> QDialog* { return d.help; },
         [](Dialogs& d) { return d.help->OKButton; }},
    };
}

} // namespace

TEST(Splash, EveryControlAtItsPlace)
{
    SplashWindow splash;
    expectDialogWindow(splash, "Welcome to Quorvane", {308, 173});
    const Qt::WindowFlags flags = splash.windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
    expectControls({
        {"Bevel1", splash.Bevel1, {8, 6, 297, 157}, "", 0, false},
        {"ProgramIcon", splash.ProgramIcon, {16, 14, 144, 33}, "", 0, false},
        {"ProductName", splash.ProductName, {16, 52, 182, 24}, "Quorvane", 20, false, Size::Fits},
        {"Version", splash.Version, {16, 82, 87, 16}, "Version 5.0a", 13, true, Size::Fits},
        {"Comments", splash.Comments, {16, 104, 273, 17}, "For use with Microsoft Windows 95/98 and Windows 3.1", 11,
         false},
    });
    EXPECT_EQ(splash.ProgramIcon->pixmap().size(), QSize(144, 33));
    expectLabelsReadable(splash);
}

TEST_F(Dialogs, AboutBoxHasEveryControlAtItsPlace)
{
    expectDialogWindow(*about, "Quorvane - About", {313, 215});
    expectControls({
        {"Panel1", about->Panel1, {9, 8, 296, 198}, "", 0, false},
        {"ProgramIcon", about->ProgramIcon, {8, 8, 144, 33}, "", 0, false},
        {"ProductName", about->ProductName, {8, 46, 182, 24}, "Quorvane", 20, false, Size::Fits},
        {"Version", about->Version, {8, 76, 87, 16}, "Version 5.0a", 13, true, Size::Fits},
        {"Comments", about->Comments, {8, 98, 268, 13}, "For use with Microsoft Windows 95/98 and Windows 3.1", 11,
         false, Size::Fits},
        {"OKButton", about->OKButton, {215, 167, 77, 27}, "OK", 11, true},
    });
    for (const QWidget* inPanel : {static_cast<QWidget*>(about->ProgramIcon), static_cast<QWidget*>(about->ProductName),
                                   static_cast<QWidget*>(about->Version), static_cast<QWidget*>(about->Comments)})
        EXPECT_EQ(inPanel->parentWidget(), about->Panel1);
    EXPECT_EQ(about->ProgramIcon->pixmap().size(), QSize(144, 33));
    EXPECT_FALSE(about->OKButton->icon().isNull());
    EXPECT_TRUE(about->OKButton->isDefault());
    expectLabelsReadable(*about);
}

TEST_F(Dialogs, QuickHintsHaveEveryControlAtItsPlace)
{
    expectDialogWindow(*help, "Quorvane - Quick Hints", {465, 393});
    expectControls({
        {"Bevel1", help->Bevel1, {10, 10, 446, 371}, "", 0, false},
        {"ProductName", help->ProductName, {23, 15, 164, 25}, "Some quick hints...", 20, false, Size::Fits},
        {"SpeedButton5", help->SpeedButton5, {37, 51, 25, 25}, "", 0, false},
        {"SpeedButton1", help->SpeedButton1, {25, 75, 25, 25}, "", 0, false},
        {"SpeedButton3", help->SpeedButton3, {49, 75, 25, 25}, "", 0, false},
        {"Comments", help->Comments, {79, 56, 122, 50},
         "Rate One turn left and right. The forward arrow cancels a turn.", 11, false, Size::Fits},
        {"ScrollBar1", help->ScrollBar1, {42, 112, 17, 79}, "", 0, false},
        {"Label2", help->Label2, {79, 121, 123, 55},
         "Scroll Bars control various numeric functions like thrust, OBS setting, wind direction etc.", 11, false,
         Size::Fits},
        {"Image1", help->Image1, {23, 201, 174, 174}, "", 0, false},
        {"Label1", help->Label1, {203, 270, 135, 52},
         "Drag the heading bug and compass card on each instrument with the right and left mouse buttons.", 11, false,
         Size::Fits},
        {"Image2", help->Image2, {225, 51, 214, 94}, "", 0, false},
        {"Label3", help->Label3, {225, 150, 213, 39},
         "Drag the 3D viewport with the mouse to position the aircraft over the landscape. Alter the view with the "
         "tabs below the display.",
         11, false, Size::Fits},
        {"Label4", help->Label4, {225, 195, 216, 52},
         "Use the scroll bars on the side of the display to alter the PITCH and ALTITUDE of the view.", 11, false},
        {"OKButton", help->OKButton, {355, 348, 77, 23}, "OK", 11, true},
    });
    EXPECT_EQ(help->ScrollBar1->orientation(), Qt::Vertical);
    EXPECT_EQ(help->ScrollBar1->minimum(), 0);
    EXPECT_EQ(help->ScrollBar1->maximum(), 20);
    EXPECT_EQ(help->ScrollBar1->value(), 15);
    EXPECT_EQ(help->ScrollBar1->pageStep(), 60);
    EXPECT_EQ(help->Label3->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x80));
    EXPECT_EQ(help->Label3->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(help->Label3->autoFillBackground());
    EXPECT_TRUE(help->OKButton->isDefault());
    expectLabelsReadable(*help);
}

TEST_F(Dialogs, PicturedButtonsCarryTheMainWindowsGlyphsAndDoNothing)
{
    const auto glyph = [](const QToolButton* button) { return button->icon().pixmap(16, 16).toImage(); };
    EXPECT_EQ(glyph(help->SpeedButton5), glyph(form->SpeedButton5));
    EXPECT_EQ(glyph(help->SpeedButton1), glyph(form->SpeedButton1));
    EXPECT_EQ(glyph(help->SpeedButton3), glyph(form->SpeedButton2));

    for (QToolButton* button : {help->SpeedButton5, help->SpeedButton1, help->SpeedButton3})
        button->click();
    help->ScrollBar1->setValue(3);
    tick();
    EXPECT_EQ(form->state.turnRateNumber, 0);
    EXPECT_EQ(form->ratePanel->text(), "Rate 0");
    EXPECT_FLOAT_EQ(form->state.airspeed, 0);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(Dialogs, HintPicturesComeFromTheInstrumentAndTheWorldView)
{
    help->show();
    const QImage dial = pictureOf(help->Image1);
    ASSERT_EQ(dial.size(), QSize(174, 174));
    // Heading 0 with the bug at 0: the yellow bug sits at the top of the card and nowhere else.
    EXPECT_GT(countPixels(dial, qRgb(255, 255, 0), {60, 0, 54, 30}), 0);
    EXPECT_EQ(countPixels(dial, qRgb(255, 255, 0), {0, 40, 174, 134}), 0);
    EXPECT_GT(countPixels(dial, qRgb(255, 0, 0), {60, 60, 54, 54}), 0); // the aircraft outline
    EXPECT_GT(countPixels(dial, qRgb(255, 255, 255), dial.rect()), 0);
    EXPECT_GT(countPixels(dial, qRgb(0, 0, 0), dial.rect()), dial.width() * dial.height() / 2);

    const QImage view = pictureOf(help->Image2);
    ASSERT_EQ(view.size(), QSize(214, 94));
    EXPECT_GT(countPixels(view, qRgb(0, 128, 0), view.rect()), 200);             // the grid
    EXPECT_EQ(countPixels(view, qRgb(128, 128, 128), view.rect()), 0);           // in green only
    EXPECT_GT(countPixels(view, qRgb(255, 255, 0), view.rect()), 20);            // the track
    EXPECT_GT(countPixels(view, qRgb(255, 0, 0), view.rect()), 20);              // omni line and towers
    EXPECT_GT(countPixels(view, qRgb(255, 255, 255), view.rect()), 10);          // aircraft and towers
}

TEST_F(Dialogs, OpeningTwiceShowsTheSameDialogWithOkFocused)
{
    for (const OpenCase& c : openCases()) {
        SCOPED_TRACE(c.name);
        QDialog* dialog = c.dialog(*this);
        QPushButton* ok = c.okButton(*this);
        std::vector<QImage> shown;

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
        (form.get()->*c.menuItem)->trigger();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);

        // Focus moved away before the second opening still starts at OK; the window's close closes it.
        dialog->findChild<QLabel*>()->setFocus();
        closeWhenOpen([dialog] { dialog->close(); });
        (form.get()->*c.menuItem)->trigger();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);

        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], shown[1]);
    }
}

TEST_F(Dialogs, SimulationGoesOnBehindAnOpenDialog)
{
    constexpr float knots = 360;          // 16 world units a second
    constexpr double openSeconds = 10;
    constexpr int passLimit = 100000;     // event-loop passes before the test gives up
    constexpr float distanceTolerance = 0.05f;

    for (const OpenCase& c : openCases()) {
        SCOPED_TRACE(c.name);
        QDialog* dialog = c.dialog(*this);
        form->ScrollBar1->setValue(static_cast<int>(-knots));
        form->clcBtnClick();
        tick();
        const double startRunTime = form->time.runTime;
        const float startX = form->state.aircraftX;
        const float startY = form->state.aircraftY;

        // The main window's own timer, made to fire on every pass of the dialog's loop; each tick
        // is followed by 50 ms on the fake clock.
        form->simulatorTimer->setInterval(0);
        form->simulatorTimer->start();
        const QMetaObject::Connection afterTick = QObject::connect(form->simulatorTimer, &QTimer::timeout, [&] {
            clock.advance(50);
            if (form->time.runTime - startRunTime >= openSeconds - 1e-6)
                dialog->accept();
        });
        int passes = 0;
        QTimer guard;
        guard.setInterval(0);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (++passes > passLimit)
                dialog->reject();
        });
        guard.start();

        (form.get()->*c.menuItem)->trigger();
        guard.stop();
        form->simulatorTimer->stop();
        QObject::disconnect(afterTick);

        ASSERT_LE(passes, passLimit) << "the main window's timer stood still";
        const float travelled = std::hypot(form->state.aircraftX - startX, form->state.aircraftY - startY);
        const double seconds = form->time.runTime - startRunTime;
        const auto expected = static_cast<float>(knots / 3600 * form->state.speedScale * seconds);
        EXPECT_NEAR(seconds, openSeconds, 0.06);
        EXPECT_NEAR(travelled, expected, distanceTolerance);
        EXPECT_EQ(form->clkPnl->text(), "00:00:10");
    }
}
