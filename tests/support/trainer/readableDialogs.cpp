/*
 * Checks a dialog by the geometry and text of its child widgets. Both checks start from the same
 * collection of labels, buttons, scroll bars and entry fields; one measures their rectangles in
 * the dialog's coordinates, the other compares their texts. Failures do not stop a check, so one
 * run reports every control that breaks a rule.
 */
#include "readableDialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString textOf(const QWidget* control)
{
    // Entry fields and scroll bars give an empty text, so they are not tested for being covered,
    // though they still count as covering others.
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return {};
}

// The controls that show something: texts, pictures, buttons, bars and entry fields; frames only
// surround.
std::vector<const QWidget*> shownControls(const QWidget& dialog)
{
    std::vector<const QWidget*> shown;
    for (const QWidget* control : dialog.findChildren<QWidget*>())
        if (qobject_cast<const QLabel*>(control) != nullptr || qobject_cast<const QAbstractButton*>(control) != nullptr
            || qobject_cast<const QScrollBar*>(control) != nullptr
            || qobject_cast<const QLineEdit*>(control) != nullptr)
            shown.push_back(control);
    return shown;
}

QRect inDialog(const QWidget& dialog, const QWidget* control)
{
    // A control's own position is relative to its parent, so nested controls are mapped to the
    // dialog before rectangles are compared.
    return QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size());
}

} // namespace

void expectLabelsReadable(const QWidget& dialog)
{
    const std::vector<const QWidget*> controls = shownControls(dialog);
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(dialog.rect().contains(inDialog(dialog, control))) << "outside the window";
        if (const auto* label = qobject_cast<const QLabel*>(control); label != nullptr && !label->text().isEmpty()) {
            // A wrapped label's height depends on its width. Otherwise expandedTo takes the larger
            // of each dimension, so equality means the hint fits: 80x20 passes with a hint of
            // 70x18 but fails with 90x18.
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            else
                EXPECT_EQ(label->size().expandedTo(label->sizeHint()), label->size());
        }
        if (qobject_cast<const QLineEdit*>(control) != nullptr) {
            EXPECT_GE(control->height(), control->sizeHint().height()) << "squashed";
        }
        if (textOf(control).isEmpty())
            continue;
        for (const QWidget* other : controls)
            if (other != control) {
                EXPECT_FALSE(inDialog(dialog, control).intersects(inDialog(dialog, other)))
                    << "covered by " << other->objectName().toStdString();
            }
    }
}

void expectTexts(const QWidget& dialog, QStringList expected)
{
    QStringList shown;
    for (const QWidget* control : shownControls(dialog))
        if (!textOf(control).isEmpty())
            shown << textOf(control);
    // Sorting both sides ignores order but still counts duplicates: two OK buttons need two
    // entries.
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected);
}
