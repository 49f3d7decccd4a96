/*
 * Brings flown exercises and "where am I?" drills into one common row, and writes such rows as
 * CSV. exerciseRow and drillRow fill what their source knows and leave the rest empty, the start
 * time and the pilot among it. resultsCsv then goes over the rows twice, first to learn which
 * criteria occur and then to write each row against that fixed set of columns.
 */
#include "sessionResults.h"

#include <algorithm>

#include "decimalText.h"
#include "holdEntry.h"
#include "standards.h"

ResultRow exerciseRow(const ExerciseResult& result)
{
    ResultRow row;
    row.title = exerciseTitle(result.exercise.kind);
    row.task = exerciseTask(result.exercise);
    row.standard = standardShortName(result.exercise.standard);
    row.standardTask = standardTask(result.exercise.standard, result.exercise.kind);
    row.startNumber = result.exercise.startNumber;
    row.score = result.score;
    row.outcome = outcomeText(result);
    row.reason = result.reason;
    row.seconds = result.seconds;
    row.establishedAfter = result.establishedAfter;
    row.criteria = result.criteria;
    return row;
}

// Sets no score, standard or start number, so those cells stay empty in the CSV. A series left
// early still gets its row, with the outcome counted over the answers given and the reason saying
// that it was left.
ResultRow drillRow(const DrillSeries& series)
{
    ResultRow row;
    row.title = "Where am I?";
    row.task = "Say where the aircraft is from the instruments alone, " + std::to_string(whereAmIDrills) + " times.";
    const std::string within = figureText(whereAmIPassMiles, Unit::NauticalMiles);
    row.outcome = std::to_string(series.passed()) + " of " + std::to_string(series.count()) + " within " + within;
    row.reason = row.outcome + (series.complete() ? "." : "; the series was left before its end.");
    const auto shown = [&row](std::string name, Unit unit, Bound bound, double limit, std::optional<double> measured) {
        Criterion c = makeCriterion(std::move(name), unit, bound, limit, measured);
        // Clearing `graded` marks the figure as information, so that a limit beside it does not
        // make the drill an exercise passed or failed.
        c.graded = false;
        row.criteria.push_back(c);
    };
    // With no answers there is nothing to measure, and `some` turns the figure into an empty one
    // instead of a misleading 0. Its argument is still worked out first, hence the max(1, ...)
    // against a division by zero. Seven right out of ten give 100.0 * 7 / 10 = 70 percent.
    const bool any = series.count() > 0;
    const auto some = [any](double value) { return any ? std::optional<double>(value) : std::nullopt; };
    shown("Answers within " + within, Unit::Percent, Bound::AtLeast, 100,
          some(100.0 * series.passed() / std::max(1, series.count())));
    shown("Mean miss", Unit::NauticalMiles, Bound::AtMost, whereAmIPassMiles, some(series.meanMissMiles()));
    shown("Worst miss", Unit::NauticalMiles, Bound::AtMost, whereAmIPassMiles, some(series.worstMissMiles()));
    shown("Mean radial error", Unit::Degrees, Bound::AtMost, 360, some(series.meanRadialErrorDegrees()));
    return row;
}

namespace {

// A field quoted where it holds a comma, a quote or a line break.
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is written twice, so that a reader does not take it for
        // the end: a "b" becomes "a ""b""".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// A figure as the CSV writes it: plain numbers, an entry by its name.
std::string csvFigure(double value, Unit unit)
{
    switch (unit) {
    case Unit::Degrees:
    case Unit::Seconds:
    case Unit::Percent:
        return fixedDecimals(value, 1);
    case Unit::NauticalMiles:
        return fixedDecimals(value, 2);
    case Unit::Course:
        return fixedDecimals(value, 0);
    case Unit::Entry:
        return entryName(static_cast<HoldEntry>(static_cast<int>(value)));
    }
    return {};
}

std::string optionalFigure(const std::optional<double>& value, Unit unit)
{
    // An absent figure gives an empty cell, not a 0; the caller writes the commas, so the columns
    // stay in line.
    return value ? csvFigure(*value, unit) : "";
}

struct Column {
    std::string name;
    Unit unit;
};

} // namespace

std::string resultsCsv(const std::vector<ResultRow>& rows)
{
    // Every criterion any row has, in the order first met.
    std::vector<Column> columns;
    for (const ResultRow& row : rows)
        for (const Criterion& c : row.criteria)
            if (std::none_of(columns.begin(), columns.end(), [&](const Column& k) { return k.name == c.name; }))
                columns.push_back({c.name, c.unit});

    std::string csv
        = "started (UTC),pilot,exercise,start number,task,standard,standard's task,score,result,reason,seconds,"
          "established after (s)";
    // Four columns for each criterion, in the order the rows below must follow: measured value,
    // target, limit and verdict. A column added here needs its cell in both branches of the row
    // loop.
    for (const Column& k : columns) {
        const std::string unit = " (" + unitName(k.unit) + ")";
        csv += "," + csvField(k.name + unit) + "," + csvField(k.name + " target" + unit) + ","
            + csvField(k.name + " limit" + unit) + "," + csvField(k.name + " result");
    }
    csv += "\n";
    for (const ResultRow& row : rows) {
        csv += csvField(row.startedUtc) + "," + csvField(row.pilot) + "," + csvField(row.title) + ","
            + (row.startNumber ? std::to_string(*row.startNumber) : "") + "," + csvField(row.task) + ","
            + csvField(row.standard) + "," + csvField(row.standardTask) + ","
            + (row.score ? std::to_string(*row.score) : "") + "," + csvField(row.outcome) + "," + csvField(row.reason)
            + "," + optionalFigure(row.seconds, Unit::Seconds) + ","
            + optionalFigure(row.establishedAfter, Unit::Seconds);
        for (const Column& k : columns) {
            const auto c = std::find_if(row.criteria.begin(), row.criteria.end(),
                                        [&](const Criterion& x) { return x.name == k.name; });
            // Four commas stand for the four empty cells of a criterion this row lacks; with
            // fewer, the later criteria would slide under the wrong headings.
            if (c == row.criteria.end()) {
                csv += ",,,,";
                continue;
            }
            // A course's leeway is in degrees; an entry has none but its sector's.
            const std::string limit
                = c->unit == Unit::Entry ? "" : csvFigure(c->limit, c->unit == Unit::Course ? Unit::Degrees : c->unit);
            csv += "," + optionalFigure(c->measured, c->unit) + "," + optionalFigure(c->target, c->unit) + "," + limit
                + "," + verdictText(*c);
        }
        csv += "\n";
    }
    return csv;
}
