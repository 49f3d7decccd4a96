/*
 * Keeps the place in a lesson by its results alone: a scored flight adds one, again() removes the
 * newest.
 */
#include "lessonSession.h"

#include <utility>

LessonSession::LessonSession(Lesson lesson, std::string run)
    : lesson_(std::move(lesson))
    , run_(std::move(run))
{
}

void LessonSession::record(const ExerciseResult& result)
{
    if (!finished() && result.score)
        results_.push_back(result);
}

void LessonSession::again()
{
    if (!results_.empty())
        results_.pop_back();
}
