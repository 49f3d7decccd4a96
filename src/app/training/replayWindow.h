#pragma once

#include <QWidget>
#include <span>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// "Quorvane - Replay": the flight replayed, its moment, phase and speed, and the controls that
// play, scrub and step it, and fly on from the moment shown. It shows what it is told and says what
// the user chose; nothing it is told is said back.
class ReplayWindow : public QWidget {
    Q_OBJECT

public:
    // The speeds offered, as factors of simulated time.
    ReplayWindow(QWidget* parent, std::span<const int> speeds);

    // The flight's line (exercise, pilot, date) and length; "Fly this exercise from here" only for
    // an exercise. At the flight's start until a moment is shown.
    void showFlight(const QString& title, double durationSeconds, bool exercise);
    void showMoment(double seconds, const QString& phase);
    void showPlaying(bool playing);
    // One of the speeds offered; any other leaves the choice as it is.
    void showSpeed(int speed);
    // As the exercise panel is placed.
    void placeByMainWindow();

signals:
    void playToggled();
    void speedChosen(int speed);
    void scrubbed(double seconds);
    void stepped(int seconds);
    void startChosen();
    void endChosen();
    void flyFromHereChosen();
    void flyExerciseFromHereChosen();
    // Whenever the window closes: its Close button, Escape, or the window's own close.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Does what a key does in the window; false when the key is not the window's.
    bool act(QObject* watched, int key);
    void showTime();

    double duration_ = 0;
    double moment_ = 0;
    QLabel* title_ = nullptr;
    QLabel* phase_ = nullptr;
    QLabel* time_ = nullptr;
    QSlider* slider_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* forward_ = nullptr;
    QComboBox* speed_ = nullptr;
    QPushButton* flyFromHere_ = nullptr;
    QPushButton* flyExerciseFromHere_ = nullptr;
    QPushButton* close_ = nullptr;
};
