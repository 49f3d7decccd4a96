/*
 * Builds the about box at fixed pixel places: a bevelled panel holding the logo and the text
 * labels, and an OK button that accepts the dialog. Labels may grow to fit their text, and the
 * licence is placed by the measured end of the one above.
 */
#include "aboutBox.h"

#include <QPainter>
#include <QShowEvent>
#include <qdrawutil.h>

#include "dialogControls.h"
#include "logoPicture.h"
#include "trainerVersion.h"

namespace {

// A panel with a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
        // Inset by one pixel, so the raised bevel lies just inside the lowered one.
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent)
{
    prepareDialogWindow(*this, "Quorvane - About", {313, 215});
    auto* panel = new BevelPanel(this);
    panel->setObjectName("panel");
    panel->setGeometry(9, 8, 296, 198);
    makePicture(panel, "logo", logoPicture(), {8, 8, 144, 33});
    makeLabel(panel, "productName", "Quorvane", {8, 46, 182, 24}, productFont(), Wrap::SingleLine, Sizing::FitText);
    makeLabel(panel, "version", QString("Version %1").arg(trainerVersion), {8, 76, 87, 16}, versionFont(),
              Wrap::SingleLine, Sizing::FitText);
    const QLabel* platforms = makeLabel(panel, "comments", trainerPlatforms, {8, 98, 268, 13}, smallFont(),
                                        Wrap::WordWrap, Sizing::FitText);
    // If the platforms text fits its 13 pixels, its bottom() is 98 + 13 - 1 = 110 and the licence
    // starts at 113; wrapped text pushes it lower.
    makeLabel(panel, "licence", trainerLicence, {8, platforms->geometry().bottom() + 3, 268, 13}, smallFont(),
              Wrap::WordWrap, Sizing::FitText);
    // The button overlaps the panel as its sibling, and shows because it is made later and so
    // stacks above.
    okButton_ = makeOkButton(this, {215, 167, 77, 27});
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    okButton_->setFocus(Qt::ActiveWindowFocusReason);
}
