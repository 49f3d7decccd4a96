/*
 * Puts a position drill to the pilot: two text fields take a radial and a distance, a button
 * offers the map instead, and a label reveals the grade. The owner alternates showDrill, which
 * opens the answer, with showGrade, which locks it and offers the next step. In between,
 * showAnswerReady runs on each edit and lets the Answer button be pressed only while both texts
 * are complete. The dialog grades nothing itself: numbers leave by the answered signal and come
 * back judged through showGrade.
 */
#include "whereAmIDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <optional>

#include "uiFonts.h"

namespace {

constexpr int dialogWidth = 460;
constexpr int fieldPadding = 16; // pixels of an entry field's frame and margins beside its text

// A miss of 1.234 NM and 5.67 degrees that passed reads "Passed: 1.23 NM from where the aircraft
// is, its radial 5.7° off."
QString gradeText(const PositionGrade& grade)
{
    return QString("%1: %2 NM from where the aircraft is, its radial %3\u00b0 off.")
        .arg(grade.passed ? "Passed" : "Failed")
        .arg(static_cast<double>(grade.missMiles), 0, 'f', 2)
        .arg(static_cast<double>(grade.radialErrorDegrees), 0, 'f', 1);
}

// Both showGrade and widestGradeText build their text here, so the room reserved in the
// constructor fits what is shown later.
QString fullGradeText(const PositionGrade& grade, const DrillSeries& series)
{
    return series.complete() ? gradeText(grade) + "\n" + seriesSummary(series) : gradeText(grade);
}

// The widest grade and summary the numbers can make.
QString widestGradeText()
{
    const PositionGrade far{888.88f, 188.8f, false};
    DrillSeries series;
    for (int drill = 0; drill < whereAmIDrills; ++drill)
        series.add(far);
    return fullGradeText(far, series);
}

// Numbers as a pilot types them, with a decimal point or a comma.
std::optional<float> typedNumber(const QLineEdit& field)
{
    // An empty or half-typed field fails its validator and gives no number, so zero is not
    // mistaken for an answer.
    if (!field.hasAcceptableInput())
        return std::nullopt;
    // toFloat reads only the decimal point, whatever the locale, so "12,5" has to become "12.5"
    // first.
    return QString(field.text()).replace(',', '.').toFloat();
}

// The validator has to match the whole text and refuses keys that cannot lead to a match: with the
// radial's pattern "7", "045" and "360" are accepted, while "361" cannot be typed. The field owns
// its validator.
QLineEdit* numberField(const char* name, const QString& pattern, const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(placeholder) + fieldPadding);
    return field;
}

} // namespace

// Each arg fills the lowest place number left, so the calls must keep the order of the sentence.
QString seriesSummary(const DrillSeries& series)
{
    return QString("%1 drills: %2 passed; miss %3 NM on average, %4 NM at worst; radial %5\u00b0 off on average.")
        .arg(series.count())
        .arg(series.passed())
        .arg(static_cast<double>(series.meanMissMiles()), 0, 'f', 2)
        .arg(static_cast<double>(series.worstMissMiles()), 0, 'f', 2)
        .arg(static_cast<double>(series.meanRadialErrorDegrees()), 0, 'f', 1);
}

WhereAmIDialog::WhereAmIDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("whereAmIDialog");
    setWindowTitle("Quorvane - Where am I?");
    // Set before any child exists: the children inherit it, and both the field widths and the
    // grade's height are measured with it.
    setFont(uiFont(13));
    drill_ = new QLabel(this);
    drill_->setObjectName("whereAmIDrill");
    auto* ask = new QLabel("Read the instruments: on which radial of the selected station is the aircraft, and how "
                           "far from it?",
                           this);
    ask->setWordWrap(true);
    // 360 and 000 are the same radial.
    radial_ = numberField("answerRadial", "[0-9]{1,2}|[0-2][0-9]{2}|3[0-5][0-9]|360", "000 to 360", this);
    radial_->setAccessibleName("Radial");
    miles_ = numberField("answerMiles", "[0-9]{1,2}([.,][0-9]?)?", "0.0 to 99.9", this);
    miles_->setAccessibleName("DME distance in nautical miles");
    answer_ = new QPushButton("Answer", this);
    answer_->setObjectName("answerButton");
    answer_->setDefault(true);
    onMap_ = new QPushButton("Answer on the map", this);
    onMap_->setObjectName("answerOnMapButton");
    grade_ = new QLabel(this);
    grade_->setObjectName("whereAmIGrade");
    grade_->setWordWrap(true);
    // A short grade stays at the top of the reserved room instead of floating in its middle.
    grade_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    next_ = new QPushButton("Next drill", this);
    next_->setObjectName("nextDrillButton");

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel("Radial", this));
    fields->addWidget(radial_);
    fields->addWidget(new QLabel("\u00b0", this));
    fields->addSpacing(16);
    fields->addWidget(new QLabel("DME distance", this));
    fields->addWidget(miles_);
    fields->addWidget(new QLabel("NM", this));
    fields->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(answer_);
    buttons->addWidget(onMap_);
    buttons->addStretch();
    buttons->addWidget(next_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(drill_);
    layout->addWidget(ask);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(grade_);
    const QMargins margins = layout->contentsMargins();
    const int textWidth = dialogWidth - margins.left() - margins.right();
    // Reserves the height of the longest text, wrapped at the label's real width; with margins of
    // 11 that is 460 - 22 = 438 pixels. The 1000 is only a generous limit. This must precede the
    // fixed size below, which adds it in.
    grade_->setMinimumHeight(
        grade_->fontMetrics().boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, widestGradeText()).height());
    setFixedSize(dialogWidth, layout->heightForWidth(dialogWidth));

    // textChanged also fires when showDrill clears the fields, not just on typing.
    connect(radial_, &QLineEdit::textChanged, this, &WhereAmIDialog::showAnswerReady);
    connect(miles_, &QLineEdit::textChanged, this, &WhereAmIDialog::showAnswerReady);
    connect(answer_, &QPushButton::clicked, this, [this] {
        const std::optional<float> radial = typedNumber(*radial_);
        const std::optional<float> miles = typedNumber(*miles_);
        if (radial && miles)
            emit answered(*radial, *miles);
    });
    connect(onMap_, &QPushButton::clicked, this, &WhereAmIDialog::answerOnMapChosen);
    connect(next_, &QPushButton::clicked, this, &WhereAmIDialog::nextChosen);
}

// The fields are enabled before showAnswerReady, which looks at that state, and before setFocus,
// which a disabled field would not take.
void WhereAmIDialog::showDrill(int number)
{
    drill_->setText(QString("Drill %1 of %2").arg(number).arg(whereAmIDrills));
    grade_->clear();
    radial_->clear();
    miles_->clear();
    radial_->setEnabled(true);
    miles_->setEnabled(true);
    onMap_->setEnabled(true);
    next_->setEnabled(false);
    showAnswerReady();
    radial_->setFocus();
}

// The typed numbers stay readable beside the grade, though locked. Focus goes to the next button
// so that Enter carries on.
void WhereAmIDialog::showGrade(const PositionGrade& grade, const DrillSeries& series)
{
    grade_->setText(fullGradeText(grade, series));
    radial_->setEnabled(false);
    miles_->setEnabled(false);
    answer_->setEnabled(false);
    onMap_->setEnabled(false);
    next_->setEnabled(true);
    next_->setText(series.complete() ? "New series" : "Next drill");
    next_->setFocus();
}

// Answer takes both numbers, once they are typed.
void WhereAmIDialog::showAnswerReady()
{
    // The radial field's state stands for both, since showDrill and showGrade switch the two
    // together.
    answer_->setEnabled(radial_->isEnabled() && radial_->hasAcceptableInput() && miles_->hasAcceptableInput());
}
