/*
 * Feeds a ProgressChart made-up flights and reads back the Qt Charts series, axes, legend and
 * labels it builds, finding them by object name, type or chart title. Flights stand at x = 1, 2, 3
 * in the order of the list; the score has one chart and each criterion another, where an area
 * series marks the values within the limit. The helpers at the top build the flights and fetch
 * points and band edges. The last test paints the widget and counts coloured pixels instead.
 */
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <gtest/gtest.h>

#include "progressChart.h"

namespace {

// A fixed instant in seconds since the Unix epoch, so the flights' start times do not depend on
// when the tests run.
constexpr std::chrono::sys_seconds christmas{std::chrono::seconds(1798200000)};

// The verdict is passed in, not worked out from the limit, so the caller has to keep the two
// consistent. The target stays at its default; criteria measured against one set it afterwards.
Criterion figure(const char* name, Unit unit, Bound bound, double limit, std::optional<double> measured, bool passed)
{
    Criterion c;
    c.name = name;
    c.unit = unit;
    c.bound = bound;
    c.limit = limit;
    c.measured = measured;
    c.passed = passed;
    return c;
}

ProgressFlight flight(std::optional<int> score, const char* outcome, std::vector<Criterion> criteria = {})
{
    // Counts on across all tests in the process, so each flight gets a new id and starts a day
    // after the one made before. Braced lists are evaluated from left to right, which keeps the
    // flights of a list in order of time.
    static int day = 0;
    ProgressFlight f;
    f.id = std::to_string(++day);
    f.startUtc = christmas + std::chrono::days(day);
    f.score = score;
    f.outcome = outcome;
    f.criteria = std::move(criteria);
    return f;
}

// Works for line and scatter series, which are both QXYSeries. A missing name records a failure
// and returns no points, so the test goes on to its other checks.
QList<QPointF> pointsOf(QChartView* view, const char* series)
{
    for (QAbstractSeries* s : view->chart()->series())
        if (s->objectName() == series)
            return qobject_cast<QXYSeries*>(s)->points();
    ADD_FAILURE() << "no series " << series;
    return {};
}

// Returns the chart's first area series, or null when it has none.
QAreaSeries* bandOf(QChartView* view)
{
    for (QAbstractSeries* s : view->chart()->series())
        if (auto* band = qobject_cast<QAreaSeries*>(s))
            return band;
    return nullptr;
}

// Matches the whole title. A miss records a failure and returns null, so callers assert the result
// before they use it.
QChartView* criterionView(ProgressChart& chart, const QString& title)
{
    for (QChartView* view : chart.findChildren<QChartView*>())
        if (view->chart()->title() == title)
            return view;
    ADD_FAILURE() << "no chart " << title.toStdString();
    return nullptr;
}

// The band's edges at a flight, counted from 1.
std::pair<double, double> bandAt(QAreaSeries* band, int flight)
{
    // The edges have their points on the borders between columns: flight 2 lies between x = 1.5
    // and 2.5. Any point strictly inside the column fails the test, and the value is read at the
    // right border. Comparing with == is exact here because halves have an exact binary form.
    const auto edgeAt = [flight](QLineSeries* edge) {
        for (const QPointF& p : edge->points())
            if (p.x() > flight - 0.5 && p.x() < flight + 0.5)
                ADD_FAILURE() << "a band point inside the flight's column";
        for (const QPointF& p : edge->points())
            if (p.x() == flight + 0.5)
                return p.y();
        ADD_FAILURE() << "no band edge at flight " << flight;
        return 0.0;
    };
    return {edgeAt(band->lowerSeries()), edgeAt(band->upperSeries())};
}

TEST(ProgressChart, TheScoreIsDrawnOverTheFlightsWithPassedFailedAndUnscoredApart)
{
    ProgressChart chart;
    chart.show();
    chart.showProgress({flight(55, "failed"), flight(80, "passed"), flight(std::nullopt, "abandoned"),
                        flight(std::nullopt, "not graded"), flight(91, "passed")},
                       "Ann", ExerciseKind::DmeArc);
    auto* score = chart.findChild<QChartView*>("scoreChart");
    ASSERT_NE(score, nullptr);
    // Flights 3 and 4 have no score, so the line runs straight from flight 2 to flight 5, and the
    // later flight keeps its own number on the axis.
    EXPECT_EQ(pointsOf(score, "scoreLine"), (QList<QPointF>{{1, 55}, {2, 80}, {5, 91}}));
    EXPECT_EQ(pointsOf(score, "passed"), (QList<QPointF>{{2, 80}, {5, 91}}));
    EXPECT_EQ(pointsOf(score, "failed"), (QList<QPointF>{{1, 55}}));
    // Flights without a score are still shown, on the zero line, whether they were abandoned or
    // not graded.
    EXPECT_EQ(pointsOf(score, "unscored"), (QList<QPointF>{{3, 0}, {4, 0}}));
    EXPECT_TRUE(score->chart()->title().contains("Ann"));
    EXPECT_TRUE(score->chart()->title().contains(QString::fromStdString(exerciseTitle(ExerciseKind::DmeArc))));
    auto* scoreAxis = score->chart()->findChild<QValueAxis*>("scoreAxis");
    ASSERT_NE(scoreAxis, nullptr);
    EXPECT_LE(scoreAxis->min(), 0);
    EXPECT_GE(scoreAxis->max(), 100);
    EXPECT_FALSE(scoreAxis->titleText().isEmpty());
    EXPECT_FALSE(score->chart()->findChild<QValueAxis*>("flightAxis")->titleText().isEmpty());
    QStringList legend;
    for (QLegendMarker* marker : score->chart()->legend()->markers())
        if (marker->isVisible())
            legend << marker->label();
    // The chart has at least the four series checked above but only three visible legend entries,
    // so a marker has to be hidden.
    EXPECT_EQ(legend.size(), 3) << legend.join(", ").toStdString();
    EXPECT_TRUE(chart.findChild<QLabel*>("progressEmpty")->isHidden());
}

TEST(ProgressChart, EachCriterionIsDrawnOverTheFlightsAgainstItsLimitAsABand)
{
    const auto time = [](std::optional<double> seconds, bool passed) {
        return figure("Time to established", Unit::Seconds, Bound::AtMost, 180, seconds, passed);
    };
    const auto share = [](double percent, bool passed) {
        return figure("Within 5.0°", Unit::Percent, Bound::AtLeast, 90, percent, passed);
    };
    // For Bound::Around the limit is the tolerance on either side of the target: a course asked as
    // 270 passes from 268 to 272.
    const auto obs = [](double course, double asked, bool passed) {
        Criterion c = figure("OBS course", Unit::Course, Bound::Around, 2, course, passed);
        c.target = asked;
        return c;
    };
    // Has a measured value and passed = false, yet must be drawn as ungraded rather than among the
    // failed ones.
    Criterion ungraded = share(40, false);
    ungraded.graded = false;
    ProgressChart chart;
    // The abandoned flight has no time measured and no OBS criterion at all, but it still takes up
    // column 2 on every chart.
    chart.showProgress({flight(40, "failed", {time(240, false), share(70, false), obs(359, 2, false)}),
                        flight(std::nullopt, "abandoned", {time(std::nullopt, false), ungraded}),
                        flight(88, "passed", {time(95, true), share(96, true), obs(271, 270, true)})},
                       "Ann", ExerciseKind::CourseInbound);

    QChartView* timeView = criterionView(chart, "Time to established");
    ASSERT_NE(timeView, nullptr);
    EXPECT_EQ(pointsOf(timeView, "measuredLine"), (QList<QPointF>{{1, 240}, {3, 95}})) << "never measured: no point";
    EXPECT_EQ(pointsOf(timeView, "passed"), (QList<QPointF>{{3, 95}}));
    EXPECT_EQ(pointsOf(timeView, "failed"), (QList<QPointF>{{1, 240}}));
    auto* timeAxis = timeView->chart()->findChild<QValueAxis*>("valueAxis");
    ASSERT_NE(timeAxis, nullptr);
    EXPECT_TRUE(timeAxis->titleText().contains("seconds"));
    // The axis has to reach past the worst value, 240, and not just past the limit of 180.
    EXPECT_GT(timeAxis->max(), 240);
    // The band is also there at flight 2, which has no measured time.
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(bandAt(bandOf(timeView), f), std::make_pair(timeAxis->min(), 180.0)) << "at most: below the limit";

    QChartView* shareView = criterionView(chart, "Within 5.0°");
    ASSERT_NE(shareView, nullptr);
    EXPECT_EQ(pointsOf(shareView, "ungraded"), (QList<QPointF>{{2, 40}}));
    EXPECT_EQ(pointsOf(shareView, "failed"), (QList<QPointF>{{1, 70}}));
    const double shareTop = shareView->chart()->findChild<QValueAxis*>("valueAxis")->max();
    EXPECT_GE(shareTop, 100);
    EXPECT_EQ(bandAt(bandOf(shareView), 1), std::make_pair(90.0, shareTop)) << "at least: above the limit";

    // Around a course that changes between flights: how far off it, across north too.
    QChartView* obsView = criterionView(chart, "OBS course");
    ASSERT_NE(obsView, nullptr);
    // Plots the signed difference from the asked course, taken the short way round: 359 against 2
    // is -3, not 357, and 271 against 270 is 1.
    EXPECT_EQ(pointsOf(obsView, "measuredLine"), (QList<QPointF>{{1, -3}, {3, 1}}));
    EXPECT_EQ(bandAt(bandOf(obsView), 3), std::make_pair(-2.0, 2.0));
    EXPECT_TRUE(obsView->chart()->findChild<QValueAxis*>("valueAxis")->titleText().contains("degrees"));

    // The score chart and one for each of the three criteria.
    EXPECT_EQ(chart.findChildren<QChartView*>().size(), 4);
}

TEST(ProgressChart, AHoldsEntryIsDrawnAsCalledOrNotAndItsLegsOffTheirMinute)
{
    Criterion called = figure("Entry", Unit::Entry, Bound::Equals, 0, 2, true);
    called.target = 2;
    Criterion other = called;
    other.measured = 1;
    other.passed = false;
    const auto leg = [](double seconds, bool passed) {
        Criterion c = figure("Lap 1 inbound leg", Unit::Seconds, Bound::Around, 15, seconds, passed);
        c.target = 60;
        return c;
    };
    ProgressChart chart;
    chart.showProgress({flight(30, "failed", {other, leg(81, false)}), flight(75, "passed", {called, leg(52, true)})},
                       "Ben", ExerciseKind::Hold);
    QChartView* entry = criterionView(chart, "Entry");
    ASSERT_NE(entry, nullptr);
    // The measured codes 1 and 2 are not plotted themselves: the entry that differs from its
    // target becomes 0 and the one that matches becomes 1.
    EXPECT_EQ(pointsOf(entry, "measuredLine"), (QList<QPointF>{{1, 0}, {2, 1}}));
    auto* axis = entry->chart()->findChild<QCategoryAxis*>("valueAxis");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->categoriesLabels().size(), 2);
    // The band begins halfway between the two categories, so 1 lies inside it and 0 outside.
    EXPECT_EQ(bandAt(bandOf(entry), 2), std::make_pair(0.5, axis->max()));

    QChartView* legView = criterionView(chart, "Lap 1 inbound leg");
    ASSERT_NE(legView, nullptr);
    // Seconds off the 60 asked: 81 gives 21, outside the band of 15 either way, and 52 gives -8,
    // inside it.
    EXPECT_EQ(pointsOf(legView, "measuredLine"), (QList<QPointF>{{1, 21}, {2, -8}}));
    EXPECT_EQ(bandAt(bandOf(legView), 1), std::make_pair(-15.0, 15.0));
}

TEST(ProgressChart, WithoutFlightsItSaysSoAndDropsTheCharts)
{
    ProgressChart chart;
    chart.resize(600, 400);
    // isVisible() is true only while the parent is shown too, so the chart must be shown before
    // the label is checked.
    chart.show();
    auto* empty = chart.findChild<QLabel*>("progressEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "No flights of this exercise yet");
    chart.showProgress({flight(60, "passed")}, "Ann", ExerciseKind::Hold);
    EXPECT_FALSE(empty->isVisible());
    // This flight has no criteria, which leaves the score chart alone.
    EXPECT_EQ(chart.findChildren<QChartView*>().size(), 1);
    chart.showProgress({}, "Ann", ExerciseKind::AdfBearing);
    EXPECT_TRUE(empty->isVisible());
    // No event loop runs after showProgress(), so the old charts have to be gone at once;
    // deleteLater() alone would leave them among the children.
    EXPECT_TRUE(chart.findChildren<QChartView*>().empty());
}

TEST(ProgressChart, PaintsItsMarksInTheirColours)
{
    ProgressChart chart;
    chart.resize(900, 700);
    chart.showProgress(
        {flight(45, "failed", {figure("Time to established", Unit::Seconds, Bound::AtMost, 180, 200, false)}),
         flight(85, "passed", {figure("Time to established", Unit::Seconds, Bound::AtMost, 180, 90, true)})},
        "Ann", ExerciseKind::RadialOutbound);
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // render() paints the widget without showing it; the fixed size above keeps the marks large
    // enough to count.
    chart.render(&image);
    int green = 0;
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each comparison adds 0 or 1. White passes neither test, since its other channels are
            // far above the upper limits.
            green += c.green() > 130 && c.red() < 80 && c.blue() < 100;
            red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(green, 100) << "the passed circles and the band's edge";
    EXPECT_GT(red, 20) << "the failed crosses";
}

} // namespace
