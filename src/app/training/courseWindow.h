#pragma once

#include <QWidget>
#include <vector>

#include "course.h"
#include "lessonRuns.h"

class QTableWidget;

// "Quorvane - Course": the course's lessons in order with the pilot's progress in each; Start
// flies the chosen lesson, Continue the first not yet passed.
class CourseWindow : public QWidget {
    Q_OBJECT

public:
    CourseWindow(Course course, QWidget* parent);

    const Course& course() const { return course_; }
    // The pilot's runs through the lessons, as the logbook holds them.
    void showProgress(const std::vector<LessonRun>& runs);

signals:
    void lessonChosen(const Lesson& lesson);

private:
    void choose(int row);

    Course course_;
    QTableWidget* table_ = nullptr;
    int firstNotPassed_ = 0;
};

// "passed on 26 Dec 2026, best 91", "flown, best 72", "flown", "not started".
QString progressText(const LessonProgress& progress);
