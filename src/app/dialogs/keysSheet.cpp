/*
 * Lays out the key and mouse lists as a two-column grid inside a frame, with an OK button below.
 * Unlike a dialog with fixed places, the sheet takes its size from its layouts, so all rows must
 * be added before the size hint is read.
 */
#include "keysSheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>

#include "dialogControls.h"
#include "keyList.h"
#include "uiFonts.h"

namespace {

constexpr int keysWidth = 200;   // pixels of the keys' column
constexpr int actionWidth = 290; // of the actions' column, whose lines wrap

void addSection(QGridLayout& grid, QWidget* parent, const char* heading, std::span<const KeyHelp> lines)
{
    // Appends below what the grid already holds. The sheet's title fills row 0, so the first
    // section's heading goes to row 1; with three lines in rows 2 to 4, the next heading goes to
    // row 5.
    int row = grid.rowCount();
    auto* title = new QLabel(heading, parent);
    title->setFont(versionFont());
    grid.addWidget(title, row++, 0, 1, 2);
    for (const KeyHelp& line : lines) {
        auto* keys = new QLabel(line.keys, parent);
        keys->setFont(smallFont());
        keys->setWordWrap(true);
        // Fixed widths keep the columns aligned across sections and settle where the text wraps,
        // and so each row's height.
        keys->setFixedWidth(keysWidth);
        keys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* action = new QLabel(line.action, parent);
        action->setFont(smallFont());
        action->setWordWrap(true);
        action->setFixedWidth(actionWidth);
        action->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid.addWidget(keys, row, 0);
        grid.addWidget(action, row++, 1);
    }
}

} // namespace

KeysSheet::KeysSheet(QWidget* parent)
    : QDialog(parent)
{
    // prepareDialogWindow sets this font again, but only after the size hint passed to it has been
    // measured.
    setFont(uiFont(13));
    auto* frame = makeFrameBevel(this, "frame", {});
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(13, 8, 13, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(3);
    auto* title = new QLabel("Keys and mouse", frame);
    title->setFont(productFont());
    grid->addWidget(title, 0, 0, 1, 2);
    addSection(*grid, frame, "Keys", keyList());
    addSection(*grid, frame, "Mouse", mouseList());

    okButton_ = makeOkButton(this, {});
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(8);
    outer->addWidget(frame);
    okButton_->setFixedSize(77, 23);
    outer->addWidget(okButton_, 0, Qt::AlignRight);
    prepareDialogWindow(*this, "Quorvane - Keys", outer->sizeHint());
    // Placed at once, so that the sheet's places are final before it is first shown.
    outer->activate();
    // The grid belongs to the frame, not to the outer layout, so it is activated separately, once
    // the frame has its size.
    grid->activate();
}

void KeysSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    okButton_->setFocus(Qt::ActiveWindowFocusReason);
}
