// What a screen reader finds in the main window: every control named, no two alike, and the
// instruments' readings as their descriptions, values and texts.
#include <QAccessible>
#include <QAction>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "trainerFixture.h"

namespace {

// The roles of what a user reads or works; containers and frames only hold or surround them, and a
// tab list reads as its chosen tab.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::CheckBox:
    case QAccessible::PushButton:
    case QAccessible::ScrollBar:
    case QAccessible::StaticText:
    case QAccessible::PageTab:
    case QAccessible::Dial:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

void collectControls(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& controls)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || child->state().invisible)
            continue;
        if (isControl(child->role()))
            controls.push_back(child);
        collectControls(child, controls);
    }
}

struct Accessibility : TrainerFixture {
    // The reading, which the description, the value and the text all give.
    QString valueOf(const char* instrument)
    {
        QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(control<InstrumentGauge>(instrument));
        const QString description = gauge->text(QAccessible::Description);
        EXPECT_EQ(gauge->text(QAccessible::Value), description) << instrument;
        QAccessibleTextInterface* text = gauge->textInterface();
        EXPECT_NE(text, nullptr) << instrument;
        if (text != nullptr) {
            EXPECT_EQ(text->text(0, text->characterCount()), description) << instrument;
        }
        return description;
    }
};

TEST_F(Accessibility, EveryControlHasANameOfItsOwn)
{
    std::vector<QAccessibleInterface*> controls;
    collectControls(QAccessible::queryAccessibleInterface(window.get()), controls);
    ASSERT_GE(controls.size(), 40u);
    std::map<std::string, int> names;
    for (QAccessibleInterface* c : controls) {
        const std::string name = c->text(QAccessible::Name).toStdString();
        const QObject* object = c->object();
        EXPECT_FALSE(name.empty()) << "a control without a name: "
                                   << (object ? object->objectName().toStdString() : "?");
        ++names[name];
    }
    for (const auto& [name, count] : names)
        EXPECT_EQ(count, 1) << "\"" << name << "\" names " << count << " controls";
    for (const char* name : {"Heading indicator", "VOR: on", "ADF: on", "Reset heading bug", "Reset ADF card",
                             "Reset clock", "Speed", "OBS course", "Wind speed", "Wind direction", "View pitch",
                             "View zoom", "Turn left", "Turn right", "Fly straight"})
        EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<ImageView>("worldImage"))->text(QAccessible::Name),
              "World view");
}

TEST_F(Accessibility, InstrumentsReadWhatTheyShow)
{
    showReadingScene();
    EXPECT_EQ(valueOf("headingIndicator"), "heading 224, bug 90");
    EXPECT_EQ(valueOf("vorIndicator"), "course 275, TO, needle 5 degrees left, DME 1.4");
    EXPECT_EQ(valueOf("adfIndicator"), "bearing 46");
    EXPECT_EQ(valueOf("windIndicator"), "wind 270 at 15");

    control<QCheckBox>("vorOnCheck")->setChecked(false);
    EXPECT_EQ(valueOf("vorIndicator"), "course 275, OFF, needle centred, DME 1.4");
    // The HSI names the station it is tuned to.
    control<QAction>("hsiFaceItem")->trigger();
    tick();
    EXPECT_TRUE(valueOf("hsiIndicator").startsWith("heading 224, course 275, station QRV, OFF"))
        << valueOf("hsiIndicator").toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QLabel>("airspeedReadout"))->text(QAccessible::Name),
              "Airspeed: 0 kts");
}

} // namespace
