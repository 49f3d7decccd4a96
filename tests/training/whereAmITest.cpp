/*
 * Checks the grading of a guessed position against the true one, and the totals a series of ten
 * such answers adds up to.
 */
#include <gtest/gtest.h>

#include "whereAmI.h"

namespace {

TEST(WhereAmI, AnswersAreGradedByTheirMissAndTheirRadial)
{
    const StationPosition station{150, 150};
    const float scale = 160;
    const TrackPoint truth = pointOnRadial(station, 90, 4, scale);
    struct Case {
        float radial;
        float miles;
        float miss;
        float radialError;
        bool passed;
    };
    // Two points at 4 NM lie 2 * 4 * sin(half the angle) apart: 0.697 NM for 10 degrees, which
    // fails, and 0.349 for 5, which passes. Opposite radials give 8 NM and an error of 180
    // degrees.
    for (const Case c : {Case{90, 4, 0, 0, true}, Case{90, 4.4f, 0.4f, 0, true}, Case{90, 3.3f, 0.7f, 0, false},
                         Case{270, 4, 8, 180, false}, Case{80, 4, 0.697f, 10, false}, Case{95, 4, 0.349f, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "radial " << c.radial << " at " << c.miles);
        const PositionGrade grade
            = gradeAnswer(truth, pointOnRadial(station, c.radial, c.miles, scale), station, scale);
        EXPECT_NEAR(grade.missMiles, c.miss, 0.01f);
        EXPECT_NEAR(grade.radialErrorDegrees, c.radialError, 0.05f);
        EXPECT_EQ(grade.passed, c.passed);
    }
}

TEST(WhereAmI, TenDrillsMakeASeries)
{
    DrillSeries series;
    // Nine answers missing by 0 to 0.8 NM, with radial errors of 0 to 8 degrees, the first five
    // passed. They sum to 3.6 NM and 36 degrees.
    for (int i = 0; i < 9; ++i)
        series.add({0.1f * static_cast<float>(i), static_cast<float>(i), i < 5});
    EXPECT_FALSE(series.complete());
    // The tenth completes the series and is also the worst. The means become 5.1 / 10 = 0.51 NM
    // and 56 / 10 = 5.6 degrees, failed answers included.
    series.add({1.5f, 20, false});
    EXPECT_TRUE(series.complete());
    EXPECT_EQ(series.passed(), 5);
    EXPECT_NEAR(series.meanMissMiles(), (3.6f + 1.5f) / 10, 1e-5f);
    EXPECT_FLOAT_EQ(series.worstMissMiles(), 1.5f);
    EXPECT_NEAR(series.meanRadialErrorDegrees(), (36.0f + 20) / 10, 1e-5f);
}

} // namespace
