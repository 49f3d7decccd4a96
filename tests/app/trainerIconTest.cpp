#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "trainerIcon.h"
#include "trainerVersion.h"

// Each size a window manager may ask for is the shipped picture of that size, pixel for pixel.
TEST(TrainerIcon, OffersEachShippedSizeAsItsFileHasIt)
{
    const QIcon icon = trainerIcon();
    ASSERT_EQ(icon.availableSizes().size(), 4);
    for (const int size : {16, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const QImage file(QString(":/icons/%1/%2.png").arg(size).arg(applicationId));
        ASSERT_FALSE(file.isNull());
        // Both through a pixmap, which keeps its colours premultiplied.
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage(), QPixmap::fromImage(file).toImage());
    }
}
