/*
 * Passes text, size hints and geometry between its user and an inner label that no layout holds,
 * so the holder alone decides when the window is laid out again.
 */
#include "steadyLabel.h"

#include <QLabel>

SteadyLabel::SteadyLabel(const QString& labelName, QWidget* parent)
    : QWidget(parent)
    , label_(new QLabel(this))
{
    label_->setObjectName(labelName);
    setSizePolicy(label_->sizePolicy());
}

void SteadyLabel::setText(const QString& text)
{
    if (text == label_->text())
        return;
    const QSize before = label_->sizeHint();
    label_->setText(text);
    if (label_->sizeHint() != before)
        updateGeometry();
}

QString SteadyLabel::text() const { return label_->text(); }

QSize SteadyLabel::sizeHint() const { return label_->sizeHint(); }

QSize SteadyLabel::minimumSizeHint() const { return label_->minimumSizeHint(); }

// Without a layout here, this is what keeps the label filling the holder.
void SteadyLabel::resizeEvent(QResizeEvent*) { label_->setGeometry(rect()); }
