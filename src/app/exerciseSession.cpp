#include "exerciseSession.h"
#include "decimalText.h"

#include <cmath>

void ExerciseSession::start(const Exercise& exercise, const SimulationState& state)
{
    abandon("abandoned: another exercise started");
    grader_ = makeGrader(exercise, state);
    last_ = exercise;
}

void ExerciseSession::abandon(const std::string& note)
{
    if (!grader_)
        return;
    results_.push_back({grader_->finish(ExerciseEnd::Abandoned), note});
    grader_.reset();
}

std::optional<ExerciseResult> ExerciseSession::observe(const SimulationState& state, double seconds)
{
    if (!grader_)
        return std::nullopt;
    grader_->observe(state, seconds);
    if (!grader_->ended())
        return std::nullopt;
    ExerciseResult result = grader_->finish(*grader_->ended());
    results_.push_back({result, {}});
    finished_ = std::move(grader_);
    return result;
}

namespace {

// A field quoted where it holds a comma, a quote or a line break.
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string resultsCsv(const std::vector<SessionResult>& results)
{
    std::string csv = "exercise,start number,task,score,passed,reason,seconds,established after (s),"
                      "share within three-quarter scale (%),largest deviation,unit,note\n";
    for (const SessionResult& row : results) {
        const ExerciseResult& r = row.result;
        const bool miles = r.exercise.kind == ExerciseKind::AdfBearing;
        csv += csvField(exerciseTitle(r.exercise.kind)) + "," + std::to_string(r.exercise.startNumber) + ","
            + csvField(exerciseTask(r.exercise)) + "," + std::to_string(r.score) + "," + (r.passed ? "yes" : "no") + ","
            + csvField(r.reason) + "," + fixedDecimals(r.seconds, 0) + ","
            + (r.establishedAfter >= 0 ? fixedDecimals(r.establishedAfter, 0) : "") + ","
            + fixedDecimals(r.shareWithin * 100, 0) + "," + fixedDecimals(r.largestDeviation, miles ? 2 : 1) + ","
            + (miles ? "NM" : "degrees") + "," + csvField(row.note) + "\n";
    }
    return csv;
}
