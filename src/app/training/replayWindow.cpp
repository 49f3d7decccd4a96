/*
 * Builds the replay's controls and turns what the user does with them into signals, while the show
 * functions put on screen what the owner tells them. The two directions are kept apart: showing a
 * moment sets the slider with its signals blocked, so it does not come back as a scrub. Buttons
 * and keys end in the same signals, the keys by way of an event filter on the window and its
 * children. Times are seconds outside and tenths of a second on the slider.
 */
#include "replayWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "grader.h"
#include "screenPlacement.h"
#include "uiFonts.h"

namespace {

// The slider counts tenths of a second.
constexpr double slotsPerSecond = 10;

// A click on the groove goes to that moment rather than a page further.
class ClickToMomentStyle : public QProxyStyle {
public:
    // The slider asks its style which mouse buttons jump straight to the place clicked. That one
    // hint is answered here, and the rest go to the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QString timeText(double seconds) { return QString::fromStdString(minutesAndSeconds(seconds)); }

} // namespace

ReplayWindow::ReplayWindow(QWidget* parent, std::span<const int> speeds)
    : QWidget(parent, Qt::Window)
{
    setObjectName("replayWindow");
    setWindowTitle("Quorvane - Replay");
    setFont(uiFont(13));
    title_ = new QLabel(this);
    title_->setObjectName("replayTitle");
    title_->setWordWrap(true);
    phase_ = new QLabel(this);
    phase_->setObjectName("replayPhase");
    time_ = new QLabel(this);
    time_->setObjectName("replayTime");
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("replaySlider");
    slider_->setAccessibleName("Replay time");
    // setStyle() does not take ownership of the style, so the slider is made its parent and
    // deletes it.
    auto* style = new ClickToMomentStyle;
    style->setParent(slider_);
    slider_->setStyle(style);
    slider_->setSingleStep(static_cast<int>(slotsPerSecond));
    slider_->setPageStep(static_cast<int>(10 * slotsPerSecond));
    back_ = new QPushButton("\u22121 s", this);
    back_->setObjectName("replayBackButton");
    back_->setAccessibleName("One second back");
    // Made with the longer of its two words, because the minimum width below is taken from it.
    // showPlaying(false) at the end of the constructor puts "Play" there.
    play_ = new QPushButton("Pause", this);
    play_->setObjectName("replayPlayButton");
    // As wide for either word, so that the row does not shift as it plays.
    play_->setMinimumWidth(play_->sizeHint().width());
    forward_ = new QPushButton("+1 s", this);
    forward_->setObjectName("replayForwardButton");
    forward_->setAccessibleName("One second forward");
    speed_ = new QComboBox(this);
    speed_->setObjectName("replaySpeed");
    speed_->setAccessibleName("Replay speed");
    for (const int speed : speeds)
        speed_->addItem(QString("\u00d7%1").arg(speed), speed);
    flyFromHere_ = new QPushButton("Fly from here", this);
    flyFromHere_->setObjectName("replayFlyFromHereButton");
    flyExerciseFromHere_ = new QPushButton("Fly this exercise from here", this);
    flyExerciseFromHere_->setObjectName("replayFlyExerciseFromHereButton");
    close_ = new QPushButton("Close", this);
    close_->setObjectName("replayCloseButton");

    auto* status = new QHBoxLayout;
    status->addWidget(phase_);
    status->addStretch();
    status->addWidget(time_);
    auto* transport = new QHBoxLayout;
    transport->addWidget(back_);
    transport->addWidget(play_);
    transport->addWidget(forward_);
    transport->addStretch();
    auto* speedLabel = new QLabel("Speed:", this);
    speedLabel->setBuddy(speed_);
    transport->addWidget(speedLabel);
    transport->addWidget(speed_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(flyFromHere_);
    choices->addWidget(flyExerciseFromHere_);
    choices->addStretch();
    choices->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addLayout(status);
    layout->addWidget(slider_);
    layout->addLayout(transport);
    layout->addLayout(choices);

    // valueChanged covers a drag, a click on the groove and the wheel alike: slot 123 is sent as
    // 12.3 s. It also fires when code sets the value, so code that does so must block the slider's
    // signals.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) { emit scrubbed(value / slotsPerSecond); });
    connect(back_, &QPushButton::clicked, this, [this] { emit stepped(-1); });
    connect(play_, &QPushButton::clicked, this, &ReplayWindow::playToggled);
    connect(forward_, &QPushButton::clicked, this, [this] { emit stepped(1); });
    // activated comes from the user's choice alone, unlike currentIndexChanged, so showSpeed() can
    // set the index without a speedChosen in return.
    connect(speed_, &QComboBox::activated, this,
            [this](int index) { emit speedChosen(speed_->itemData(index).toInt()); });
    connect(flyFromHere_, &QPushButton::clicked, this, &ReplayWindow::flyFromHereChosen);
    connect(flyExerciseFromHere_, &QPushButton::clicked, this, &ReplayWindow::flyExerciseFromHereChosen);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    // The keys act wherever the focus is in the window: the slider and the buttons would take
    // them for their own before the window saw them.
    installEventFilter(this);
    // Reaches the widgets that exist now, at whatever depth. A control added after this loop needs
    // the filter installed on it as well.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    showPlaying(false);
    showFlight(QString(), 0, false);
    resize(460, 160);
}

void ReplayWindow::showFlight(const QString& title, double durationSeconds, bool exercise)
{
    title_->setText(title);
    duration_ = std::max(0.0, durationSeconds);
    flyExerciseFromHere_->setVisible(exercise);
    {
        // A shorter range can pull the old value in and so change it: at slot 900, a new flight of
        // 60 s would move the slider to 600 and send a scrub to 60.0 s.
        const QSignalBlocker quiet(slider_);
        slider_->setRange(0, static_cast<int>(std::lround(duration_ * slotsPerSecond)));
    }
    showMoment(0, QString());
}

void ReplayWindow::showMoment(double seconds, const QString& phase)
{
    moment_ = seconds;
    phase_->setText(phase);
    showTime();
    // Not under the user's hand: the slider stays where it is dragged while the replay plays.
    if (slider_->isSliderDown())
        return;
    // Without the block the replay's own progress would come back as a scrub, and rounded: 12.34 s
    // gives slot 123, which would send the replay back to 12.3 s.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(static_cast<int>(std::lround(seconds * slotsPerSecond)));
}

// The caption names what a press will do, not what the replay is doing.
void ReplayWindow::showPlaying(bool playing) { play_->setText(playing ? "Pause" : "Play"); }

void ReplayWindow::showSpeed(int speed)
{
    // The speed is looked up by the number stored with the item, not by its label; findData()
    // gives -1 for one not offered.
    const int index = speed_->findData(speed);
    if (index >= 0)
        speed_->setCurrentIndex(index);
}

void ReplayWindow::placeByMainWindow() { placeByParent(*this, smallWindowSides); }

void ReplayWindow::showTime() { time_->setText(timeText(moment_) + " / " + timeText(duration_)); }

// Returning true consumes the key, so that the focused control does not act on it too.
bool ReplayWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked out, so the keypad's arrows count as plain ones. With Ctrl, Alt or
    // Shift held act() is not run, and the key goes on to the control.
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && act(watched, key->key());
}

bool ReplayWindow::act(QObject* watched, int key)
{
    switch (key) {
    case Qt::Key_Space:
        // A focused button keeps Space, the key that presses it; the play button's press is this.
        if (qobject_cast<QAbstractButton*>(watched))
            return false;
        emit playToggled();
        return true;
    case Qt::Key_Left:
        emit stepped(-1);
        return true;
    case Qt::Key_Right:
        emit stepped(1);
        return true;
    case Qt::Key_Home:
        emit startChosen();
        return true;
    case Qt::Key_End:
        emit endChosen();
        return true;
    case Qt::Key_Escape:
        // Goes through closeEvent() like the Close button, so that closed() is emitted for this
        // way out too.
        close();
        return true;
    default:
        return false;
    }
}

// Hiding the window does not come here. The owner can therefore answer closed() by calling hide()
// without the signal being sent again.
void ReplayWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}
