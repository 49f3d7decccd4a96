#pragma once

#include <QWidget>

class QLabel;

// A label whose text changes every second or so. A label's new text asks its window to lay out
// every widget again, which costs more than the tick that set it; held in here, a text of the same
// size only repaints the label, and the window is laid out only when the size changes. Sizes and
// policies are the label's own, so the window looks exactly as it would with the bare label.
class SteadyLabel : public QWidget {
public:
    // The label is named `labelName`, so that it is found as it would be without the holder. Its
    // size policy is taken as it stands here.
    SteadyLabel(const QString& labelName, QWidget* parent);

    // For its frame, its alignment, its accessible name: set through `setText` alone.
    QLabel& label() { return *label_; }

    void setText(const QString& text);
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* label_;
};
