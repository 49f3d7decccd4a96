#include <QImage>
#include <gtest/gtest.h>

#include "logoDrawing.h"
#include "logoPicture.h"

// The committed pixels are what the drawing gives: after a change to the drawing, build the
// logo-pixels target.
TEST(Logo, ThePixelsShownAreTheDrawing)
{
    EXPECT_EQ(logoPicture(), drawLogo().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
