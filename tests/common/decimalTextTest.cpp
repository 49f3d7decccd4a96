/*
 * Pins the text of the two number writers under a locale that writes a decimal comma, then at the
 * limits of double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "commaDecimalLocale.h"
#include "decimalText.h"

TEST(DecimalText, WritesAPointWhereTheLocaleWritesAComma)
{
    const CommaDecimalLocale german;
    // Without the locale in force the cases would pass and prove nothing about commas, so the test
    // stops here.
    ASSERT_TRUE(german.active()) << CommaDecimalLocale::howToInstall;
    struct Case {
        double value;
        int decimals;
        const char* fixed;
        const char* shortest;
    };
    // A negative value that rounds to zero keeps its sign: -0.04 gives -0.0.
    const Case cases[] = {
        {4.66, 1, "4.7", "4.66"},
        {0, 1, "0.0", "0"},
        {-0.04, 1, "-0.0", "-0.04"},
        {12.345, 2, "12.35", "12.345"}, // 12.345 is stored just above itself
        {2.5, 0, "2", "2.5"},           // halves go to the even neighbour, as printf does
        {7.5, 0, "8", "7.5"},
        {1e9, 1, "1000000000.0", "1e+09"},
        {0.000123, 3, "0.000", "0.000123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.fixed);
        EXPECT_EQ(shortestDecimals(c.value), c.shortest);
    }
}

TEST(DecimalText, ExtremesFitTheText)
{
    // The largest double, about 1.8e308, has 309 digits before the point; with the point and 17
    // decimals that makes 327 characters.
    EXPECT_EQ(fixedDecimals(std::numeric_limits<double>::max(), 17).size(), 309u + 1 + 17);
    EXPECT_EQ(fixedDecimals(-std::numeric_limits<double>::max(), 17).size(), 1u + 309 + 1 + 17);
    EXPECT_EQ(fixedDecimals(std::nan(""), 1), "nan");
    EXPECT_EQ(fixedDecimals(-std::numeric_limits<double>::infinity(), 1), "-inf");
    EXPECT_EQ(shortestDecimals(std::numeric_limits<double>::infinity()), "inf");
}
