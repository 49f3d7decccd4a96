/*
 * Sets SteadyLabel against a plain QLabel in the same small window: the pictures must be equal
 * through a run of texts, while a text of unchanged size must not cause a new layout. Row builds
 * the window around either kind of label, and its shown() sets the texts, lets the layout settle
 * and takes the picture. The layouts carry over from one text to the next, so the order of the
 * texts is part of the test.
 */
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "steadyLabel.h"
#include "uiFonts.h"

namespace {

// A window laid out as the exercise panel's status row: a wrapped text, a text, a stretch and
// the often changing one; the wrapped text over the row makes the row's height count.
template <typename Label> struct Row {
    // Declared first because the label below is created as its child. The window owns all the
    // widgets, including the label handed in, which gets its parent when its layout joins the
    // window's.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLabel* left = new QLabel(window.get());
    Label* changing;

    explicit Row(Label* label)
        : changing(label)
    {
        window->setFont(uiFont(13));
        auto* wrapped = new QLabel("The heading now calls for a teardrop entry at the fix", window.get());
        wrapped->setWordWrap(true);
        auto* row = new QHBoxLayout;
        row->addWidget(left);
        row->addStretch();
        row->addWidget(changing);
        auto* column = new QVBoxLayout(window.get());
        column->addWidget(wrapped);
        column->addLayout(row);
        window->resize(260, 120);
        window->show();
    }

    QImage shown(const QString& leftText, const QString& changingText)
    {
        left->setText(leftText);
        changing->setText(changingText);
        // A changed text only posts its layout request. Delivering the posted events before the
        // grab makes the picture show the new layout.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        return window->grab().toImage();
    }
};

TEST(SteadyLabel, LooksAsTheBareLabelThroughTextsOfEverySize)
{
    Row<QLabel> bare(new QLabel);
    Row<SteadyLabel> steady(new SteadyLabel("steady", nullptr));
    struct Shown {
        const char* left;
        const char* changing;
    };
    // Wider, the same size, narrower, empty, and a left text that crowds the row.
    for (const Shown shown :
         {Shown{"To the fix", "0:01"}, Shown{"To the fix", "0:02"}, Shown{"Entry", "10:00"}, Shown{"Entry", "10:01"},
          Shown{"Outbound", "9:59"}, Shown{"Outbound", ""},
          Shown{"Outbound leg, turning to the inbound course", "125:40"}, Shown{"Inbound", "0:07"}}) {
        // Both windows go through the same texts in step, so a size SteadyLabel wrongly kept from
        // the text before would shift its row and show as a difference.
        EXPECT_EQ(steady.shown(shown.left, shown.changing), bare.shown(shown.left, shown.changing))
            << shown.left << " | " << shown.changing;
    }
    EXPECT_EQ(steady.changing->text(), "0:07");
}

// Counts the requests to lay a window out again.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sits on the window, where the request arrives once its layout is to be
        // redone.
        count += event->type() == QEvent::LayoutRequest ? 1 : 0;
        // False passes the event on, so counting does not stop the layout itself.
        return false;
    }
};

TEST(SteadyLabel, ATextOfTheSameSizeLaysNothingOutAgain)
{
    Row<SteadyLabel> steady(new SteadyLabel("steady", nullptr));
    // The first text settles the layout before the filter is installed; its own requests are not
    // counted.
    steady.shown("To the fix", "0:01");
    LayoutRequests requests;
    steady.window->installEventFilter(&requests);
    // The left text is repeated unchanged, so a request could come only from the changing label.
    steady.shown("To the fix", "0:02");
    EXPECT_EQ(requests.count, 0);
    steady.shown("To the fix", "10:00");
    EXPECT_EQ(requests.count, 1) << "a wider text makes room for itself";
}

TEST(SteadyLabel, TheLabelKeepsItsName)
{
    QWidget window;
    auto* steady = new SteadyLabel("exerciseElapsed", &window);
    steady->setText("0:40");
    // Looked up as a QLabel by the name given to the constructor, the way other tests find their
    // labels.
    ASSERT_NE(window.findChild<QLabel*>("exerciseElapsed"), nullptr);
    EXPECT_EQ(window.findChild<QLabel*>("exerciseElapsed")->text(), "0:40");
}

} // namespace
