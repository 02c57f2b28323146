/*
 * Tests the SWindowPlacement byte record: a ToBytes/FromBytes round trip for each show state, and
 * FromBytes refusing data it did not write while leaving its output as it was.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacementTest, RoundTripsEveryState)
{
    for (auto eShow : {SWindowPlacement::Normal, SWindowPlacement::Minimized,
                       SWindowPlacement::Maximized}) {
        SWindowPlacement placement;
        placement.eShow = eShow;
        // The restore flag is set only for the minimized state, so both flag values pass through
        // the round trip; the negative x checks that signed coordinates survive.
        placement.bRestoreToMaximized = eShow == SWindowPlacement::Minimized;
        placement.normalGeometry = QRect(-20, 35, 1024, 700);
        SWindowPlacement read;
        ASSERT_TRUE(SWindowPlacement::FromBytes(placement.ToBytes(), read));
        EXPECT_EQ(read.eShow, eShow);
        EXPECT_EQ(read.bRestoreToMaximized, placement.bRestoreToMaximized);
        EXPECT_EQ(read.normalGeometry, placement.normalGeometry);
    }
}

TEST(WindowPlacementTest, RefusesWhatItDidNotWrite)
{
    SWindowPlacement good;
    good.normalGeometry = QRect(0, 0, 800, 600);
    const QByteArray bytes = good.ToBytes();
    SWindowPlacement bad;
    bad.normalGeometry = QRect(0, 0, 0, 0);

    const QByteArray cases[] = {
        {},
        bytes.left(bytes.size() - 1),                      // cut short
        QByteArray(44, '\x2c'),                             // a foreign 44-byte record
        QByteArray(bytes).replace(0, 1, "\x00"),            // wrong marker
        bad.ToBytes(),                                      // empty window
    };
    for (const QByteArray& data : cases) {
        SWindowPlacement read;
        // Presetting Maximized makes any partial write by a refused FromBytes visible.
        read.eShow = SWindowPlacement::Maximized;
        EXPECT_FALSE(SWindowPlacement::FromBytes(data, read)) << data.toHex().toStdString();
        EXPECT_EQ(read.eShow, SWindowPlacement::Maximized); // untouched
    }
}
