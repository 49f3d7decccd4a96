#pragma once

#include <QDialog>

#include "lessonSession.h"

// The end of a lesson: each step with its score and result, and the lesson's score against its
// pass mark.
class LessonSummaryDialog : public QDialog {
    Q_OBJECT

public:
    LessonSummaryDialog(const LessonSession& session, QWidget* parent);

signals:
    void againChosen(); // the whole lesson once more
};
