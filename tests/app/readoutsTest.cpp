/*
 * Pins the readout texts: a rate loses its sign, and clock hours run past a day, so 360000 seconds
 * read 100:00:00 instead of wrapping.
 */
#include <gtest/gtest.h>

#include "readouts.h"

TEST(Readouts, Captions)
{
    EXPECT_EQ(rateCaption(0), "Rate 0");
    EXPECT_EQ(rateCaption(-2), "Rate 2");
    EXPECT_EQ(rateCaption(60), "Rate 60");
    EXPECT_EQ(knotsCaption(0), "0 kts");
    EXPECT_EQ(knotsCaption(235), "235 kts");
    EXPECT_EQ(clockCaption(0), "00:00:00");
    EXPECT_EQ(clockCaption(3723), "01:02:03");
    EXPECT_EQ(clockCaption(3725), "01:02:05");
    EXPECT_EQ(clockCaption(100 * 3600), "100:00:00");
    EXPECT_EQ(clockCaption(86399), "23:59:59");
}
