/*
 * Draws a pilot's flights of one exercise as a scrolling page: the score chart on top, then a
 * chart for each criterion met in the flights. A flight's place in the list passed in, oldest
 * first, gives its x on all of them, counted from 1, so the charts can be read against each other.
 * showProgress gathers the criteria by name into histories and hands each to criterionChart, which
 * turns figures and limits into the same plotted values. Within a chart the series are filled
 * first, then the axes added, then the series placed, and the fonts and view come last.
 */
#include "progressChart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QScatterSeries>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>

#include "angles.h"
#include "uiFonts.h"

namespace {

const QColor passedColour(0x2e, 0x9e, 0x44);
const QColor failedColour(0xd6, 0x2b, 0x2b);
const QColor unscoredColour(0x8c, 0x8c, 0x8c);
// The alpha of 0x38 out of 0xff, about a fifth, lets the grid show through the band.
const QColor allowedColour(0x2e, 0x9e, 0x44, 0x38);
constexpr qreal markerSize = 11;
constexpr int chartHeight = 300;

// A red cross, drawn where a failed flight stands: apart from the passed circles by its shape
// too, for a student who does not tell red from green.
QImage crossMarker()
{
    // With a marker size of 11 the image is 12 pixels wide, and the strokes run from 2 to 10, so
    // the round ends of the 2.5 wide pen are not cut off at the edge.
    const int side = static_cast<int>(markerSize) + 1;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(failedColour, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2, 2), QPointF(side - 2, side - 2));
    painter.drawLine(QPointF(2, side - 2), QPointF(side - 2, 2));
    return image;
}

// The series has no parent here; the chart takes ownership when place adds it.
QScatterSeries* markers(const char* name, const QString& legend, const QColor& colour,
                        QScatterSeries::MarkerShape shape)
{
    auto* series = new QScatterSeries;
    series->setObjectName(name);
    series->setName(legend);
    series->setMarkerShape(shape);
    series->setMarkerSize(markerSize);
    series->setColor(colour);
    series->setBorderColor(colour.darker(130));
    return series;
}

QScatterSeries* failedMarkers()
{
    QScatterSeries* series = markers("failed", "Failed", failedColour, QScatterSeries::MarkerShapeRectangle);
    // The image is drawn instead of the rectangle, which is only the nominal shape of the series.
    series->setLightMarker(crossMarker());
    return series;
}

QLineSeries* joiningLine(const char* name)
{
    auto* line = new QLineSeries;
    line->setObjectName(name);
    line->setPen(QPen(unscoredColour, 1.5));
    return line;
}

// The series on the chart's two axes; the legend leaves out the joining line and the kinds of
// mark no flight has.
void place(QChart* chart, QAbstractAxis* x, QAbstractAxis* y, const std::vector<QAbstractSeries*>& series)
{
    // Both axes have to be on the chart already, or the series cannot be attached to them. The
    // marks have to be filled in as well, since an empty series loses its legend entry here for
    // good. The order of the list is the drawing order, later series over earlier ones.
    for (QAbstractSeries* s : series) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        const auto* marks = qobject_cast<QScatterSeries*>(s);
        // Legend markers exist only once the series is on the chart, so they are hidden after
        // addSeries. An area series is neither kind and keeps its entry.
        if (qobject_cast<QLineSeries*>(s) || (marks && marks->count() == 0))
            for (QLegendMarker* marker : chart->legend()->markers(s))
                marker->setVisible(false);
    }
}

QValueAxis* flightAxis(size_t flights, const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setObjectName("flightAxis");
    axis->setTitleText(title);
    // Half a flight of room at each end keeps the first and last marks off the edges, and gives
    // each flight a slot one unit wide with its mark in the middle.
    axis->setRange(0.5, static_cast<double>(flights) + 0.5);
    axis->setLabelFormat("%d");
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(1);
    // At most about a dozen labels, on whole flights: up to 12 flights are each numbered, while 30
    // give ceil(2.5) = 3 and so ticks at 1, 4, 7 and on to 28. The anchor at 1 is needed because
    // the range starts at 0.5.
    axis->setTickInterval(std::max(1.0, std::ceil(static_cast<double>(flights) / 12)));
    axis->setMinorTickCount(0);
    return axis;
}

QChartView* chartView(QChart* chart, const QString& name)
{
    chart->setTitleFont(uiFont(14, QFont::Bold));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setFont(uiFont(12));
    // Only axes already added to the chart are found here, so this function is called after the
    // chart is otherwise complete.
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setTitleFont(uiFont(12));
        axis->setLabelsFont(uiFont(11));
    }
    auto* view = new QChartView(chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    // The minimum makes the page outgrow the scroll area when there are many charts, instead of
    // squeezing them flat.
    view->setMinimumHeight(chartHeight);
    return view;
}

QString dateOf(std::chrono::sys_seconds utc)
{
    // The day is taken after the change to local time: a flight at 23:30 UTC belongs to the next
    // day one hour to the east.
    const QDate date = QDateTime::fromSecsSinceEpoch(utc.time_since_epoch().count()).toLocalTime().date();
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString flightAxisTitle(const std::vector<ProgressFlight>& flights)
{
    // Needs at least one flight, as front and back are read; showProgress returns before this when
    // there are none.
    if (flights.size() == 1)
        return "Flight 1, on " + dateOf(flights.front().startUtc);
    return QString("Flights, oldest first: 1 on %1, %2 on %3")
        .arg(dateOf(flights.front().startUtc))
        .arg(flights.size())
        .arg(dateOf(flights.back().startUtc));
}

QChartView* scoreChart(const std::vector<ProgressFlight>& flights, const std::string& pilot, ExerciseKind kind)
{
    auto* chart = new QChart;
    chart->setTitle(QString("%1 – %2: the score over %3 flight%4")
                        .arg(QString::fromStdString(pilot), QString::fromStdString(exerciseTitle(kind)))
                        .arg(flights.size())
                        .arg(flights.size() == 1 ? "" : "s"));
    QLineSeries* line = joiningLine("scoreLine");
    QScatterSeries* passed = markers("passed", "Passed", passedColour, QScatterSeries::MarkerShapeCircle);
    QScatterSeries* failed = failedMarkers();
    QScatterSeries* unscored = markers("unscored", "Abandoned or not graded (no score, drawn at 0)", unscoredColour,
                                       QScatterSeries::MarkerShapeTriangle);
    for (size_t i = 0; i < flights.size(); ++i) {
        const ProgressFlight& flight = flights[i];
        const auto x = static_cast<double>(i + 1);
        // A flight without a score gets its triangle but no point on the line, which then joins
        // its neighbours directly. Scores of 80, none and 90 give a line from (1, 80) to (3, 90)
        // and a triangle at (2, 0).
        if (!flight.score) {
            unscored->append(x, 0);
            continue;
        }
        line->append(x, *flight.score);
        (flight.outcome == "passed" ? passed : failed)->append(x, *flight.score);
    }
    QValueAxis* x = flightAxis(flights.size(), flightAxisTitle(flights));
    auto* y = new QValueAxis;
    y->setObjectName("scoreAxis");
    y->setTitleText("Score, 0 to 100");
    // Room below 0 and above 100 for the marks on the edge lines.
    y->setRange(-4, 104);
    // Ticks counted from 0 fall on 0, 20 and so on to 100; spread evenly over the range they would
    // start at -4.
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(20);
    y->setLabelFormat("%d");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    place(chart, x, y, {line, passed, failed, unscored});
    return chartView(chart, "scoreChart");
}

// Where a criterion's figure is drawn: its measured value, or for one graded around a target
// that changes from flight to flight, how far off the target it was; none when never measured.
std::optional<double> plotted(const Criterion& c)
{
    if (!c.measured)
        return std::nullopt;
    switch (c.bound) {
    case Bound::Around:
        if (!c.target)
            return std::nullopt;
        // A plain difference misleads for courses on either side of north: 358 measured against a
        // target of 2 gives 356, though they lie 4 degrees apart.
        if (c.unit == Unit::Course)
            return signedDegrees(static_cast<float>(*c.measured - *c.target));
        return *c.measured - *c.target;
    case Bound::Equals:
        // There is no size to draw for a match, so it becomes 1 or 0, the two halves of the
        // category axis.
        return c.passed ? 1.0 : 0.0;
    default:
        return c.measured;
    }
}

// The allowed values; an open end runs to the chart's edge.
struct Band {
    std::optional<double> low;
    std::optional<double> high;
};

// The limits have to be in the same terms as the figures from plotted: offsets from the target for
// Around, so a limit of 10 gives -10 to 10, and for Equals the line at 0.5 between a miss at 0 and
// a match at 1.
Band allowedBand(const Criterion& c)
{
    switch (c.bound) {
    case Bound::AtMost:
    case Bound::Below:
        return {std::nullopt, c.limit};
    case Bound::AtLeast:
        return {c.limit, std::nullopt};
    case Bound::Around:
        return {-c.limit, c.limit};
    case Bound::Equals:
        return {0.5, std::nullopt};
    }
    return {};
}

// The unit as an axis says it; a course's offset is in degrees.
QString unitWords(Unit unit)
{
    switch (unit) {
    case Unit::Degrees:
    case Unit::Course:
        return "degrees";
    case Unit::NauticalMiles:
        return "NM";
    case Unit::Seconds:
        return "seconds";
    case Unit::Percent:
        return "% of the time";
    case Unit::Entry:
        return {};
    }
    return {};
}

QString bandLegend(const Criterion& c)
{
    // In the axis's own unit: seconds, not minutes and seconds.
    const Unit unit = c.unit == Unit::Course ? Unit::Degrees : c.unit;
    const QString limit
        = unit == Unit::Seconds ? QString("%1 s").arg(c.limit) : QString::fromStdString(figureText(c.limit, unit));
    switch (c.bound) {
    case Bound::AtMost:
        return "Allowed: at most " + limit;
    case Bound::Below:
        return "Allowed: under " + limit;
    case Bound::AtLeast:
        return "Allowed: at least " + limit;
    case Bound::Around:
        return "Allowed: within " + limit + " of the target";
    case Bound::Equals:
        return "Allowed: the entry the sector calls for";
    }
    return {};
}

// One criterion as it was on each flight that had it: the flight's index, its figures.
using CriterionHistory = std::vector<std::pair<size_t, Criterion>>;

struct ValueRange {
    double low = 0;
    double high = 0;
};

// The values the chart's axis spans: every figure and every closed end of the band, with room
// above, and below when some are negative; around the target, alike both ways.
ValueRange valueRange(const CriterionHistory& history)
{
    // The newest flight decides the unit and the kind of axis for the whole history, which is
    // never empty: showProgress creates one only to add a criterion to it.
    const Criterion& latest = history.back().second;
    // Room above 100 for the marks on the top line.
    if (latest.unit == Unit::Percent)
        return {0, 104};
    if (latest.bound == Bound::Equals)
        return {-0.5, 1.5};
    // Starting from 0 keeps zero on the axis even when all the figures lie far above it.
    double low = 0;
    double high = 0;
    for (const auto& [i, c] : history) {
        const Band band = allowedBand(c);
        for (const std::optional<double> figure : {band.low, band.high, plotted(c)})
            if (figure) {
                low = std::min(low, *figure);
                high = std::max(high, *figure);
            }
    }
    // The larger side counts for both: a limit of 10 with figures of -15 and 4 gives -15 to 15,
    // and with the margin below -18.6 to 18.6.
    if (latest.bound == Bound::Around) {
        high = std::max(-low, high);
        low = -high;
    }
    // The floor of 1 keeps the axis from having no height when every figure and limit is 0; it
    // then runs from 0 to 0.12.
    const double margin = std::max(high - low, 1.0) * 0.12;
    return {low < 0 ? low - margin : low, high + margin};
}

// The criterion's axis: its values in round steps, or a hold's entry as called or not.
QAbstractAxis* valueAxis(const CriterionHistory& history)
{
    const Criterion& latest = history.back().second;
    QAbstractAxis* axis = nullptr;
    if (latest.bound == Bound::Equals) {
        auto* entries = new QCategoryAxis;
        entries->setRange(-0.5, 1.5);
        entries->append("another entry", 0.5);
        entries->append("as the sector calls", 1.5);
        entries->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
        entries->setTitleText("Entry flown");
        axis = entries;
    } else {
        const auto [low, high] = valueRange(history);
        auto* values = new QValueAxis;
        values->setRange(low, high);
        if (latest.unit == Unit::Percent) {
            values->setTickType(QValueAxis::TicksDynamic);
            values->setTickAnchor(0);
            values->setTickInterval(25);
        } else {
            // This may widen the range to reach round numbers, so the final ends have to be read
            // back from the axis.
            values->applyNiceNumbers();
        }
        values->setLabelFormat("%g");
        values->setTitleText(unitWords(latest.unit) + (latest.bound == Bound::Around ? " off target" : ""));
        axis = values;
    }
    axis->setObjectName("valueAxis");
    return axis;
}

ValueRange axisRange(const QAbstractAxis* axis)
{
    if (const auto* entries = qobject_cast<const QCategoryAxis*>(axis))
        return {entries->min(), entries->max()};
    const auto* values = qobject_cast<const QValueAxis*>(axis);
    return {values->min(), values->max()};
}

QChartView* criterionChart(const std::string& name, const CriterionHistory& history, size_t flights, int index)
{
    const Criterion& latest = history.back().second;
    auto* chart = new QChart;
    chart->setTitle(QString::fromStdString(name));
    QLineSeries* line = joiningLine("measuredLine");
    QScatterSeries* passed = markers("passed", "Passed", passedColour, QScatterSeries::MarkerShapeCircle);
    QScatterSeries* failed = failedMarkers();
    QScatterSeries* ungraded = markers("ungraded", "Not graded", unscoredColour, QScatterSeries::MarkerShapeTriangle);
    for (const auto& [i, c] : history) {
        // A flight on which the criterion was never measured gets no mark, yet its limit still
        // shapes the band below.
        const std::optional<double> value = plotted(c);
        if (!value)
            continue;
        const auto x = static_cast<double>(i + 1);
        line->append(x, *value);
        (!c.graded ? ungraded : c.passed ? passed : failed)->append(x, *value);
    }
    QAbstractAxis* y = valueAxis(history);
    // Read from the finished axis and not from valueRange, so the open end of the band reaches the
    // real edge of the chart.
    const auto [low, high] = axisRange(y);

    // The band steps from flight to flight, so that a limit changed between them shows.
    auto* allowed = new QAreaSeries;
    // Only the area series is added to the chart, so its two edges are made its children and are
    // deleted with it.
    auto* upper = new QLineSeries(allowed);
    auto* lower = new QLineSeries(allowed);
    for (const auto& [i, c] : history) {
        const Band band = allowedBand(c);
        // Two points per flight give flat stretches with upright steps: limits of 10 and then 5
        // put the upper edge at 10 from 0.5 to 1.5, and at 5 from 1.5 to 2.5.
        for (const double x : {static_cast<double>(i) + 0.5, static_cast<double>(i) + 1.5}) {
            upper->append(x, band.high.value_or(high));
            lower->append(x, band.low.value_or(low));
        }
    }
    allowed->setUpperSeries(upper);
    allowed->setLowerSeries(lower);
    allowed->setObjectName("allowedBand");
    // The legend can state one limit only, the newest flight's; older flights may show another in
    // the band.
    allowed->setName(bandLegend(latest));
    allowed->setColor(allowedColour);
    allowed->setBorderColor(passedColour);

    QValueAxis* x = flightAxis(flights, "Flight, oldest first");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    place(chart, x, y, {allowed, line, passed, failed, ungraded});
    // The band's own colour in the legend, not the outline of the series' shape.
    for (QLegendMarker* marker : chart->legend()->markers(allowed))
        marker->setShape(QLegend::MarkerShapeRectangle);
    return chartView(chart, QString("criterionChart%1").arg(index));
}

} // namespace

ProgressChart::ProgressChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("progressChart");
    emptyText_ = new QLabel("No flights of this exercise yet", this);
    emptyText_->setObjectName("progressEmpty");
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setFont(uiFont(16));
    charts_ = new QScrollArea(this);
    charts_->setObjectName("progressCharts");
    charts_->setWidgetResizable(true);
    charts_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(emptyText_);
    layout->addWidget(charts_);
    // Starts on the empty text; both widgets have to exist by now, as showProgress switches
    // between them.
    showProgress({}, {}, ExerciseKind::RadialOutbound);
}

void ProgressChart::showProgress(const std::vector<ProgressFlight>& flights, const std::string& pilot,
                                 ExerciseKind kind)
{
    // Every showing builds its page of charts afresh; deleting the page shown deletes its views.
    delete charts_->takeWidget();
    emptyText_->setVisible(flights.empty());
    charts_->setVisible(!flights.empty());
    if (flights.empty())
        return;

    // The map sorts by name, so this list keeps the order in which the criteria were first met,
    // and the charts follow it.
    std::vector<std::string> names;
    std::map<std::string, CriterionHistory> histories;
    for (size_t i = 0; i < flights.size(); ++i)
        for (const Criterion& c : flights[i].criteria) {
            CriterionHistory& history = histories[c.name];
            if (history.empty())
                names.push_back(c.name);
            // The flight's index is stored with the criterion, so a flight without it leaves its
            // place on the axis empty rather than shifting the later ones.
            history.emplace_back(i, c);
        }

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // The score chart fills both columns of row 0. The criteria follow in pairs: n of 0 and 1 go
    // to row 1, n of 2 starts row 2.
    grid->addWidget(scoreChart(flights, pilot, kind), 0, 0, 1, 2);
    for (size_t n = 0; n < names.size(); ++n) {
        const auto index = static_cast<int>(n);
        grid->addWidget(criterionChart(names[n], histories[names[n]], flights.size(), index + 1), 1 + index / 2,
                        index % 2);
    }
    // The scroll area now owns the page, until takeWidget hands it back at the next showing.
    charts_->setWidget(page);
}
