#include "core/LargeText.h"

#include <gtest/gtest.h>

using namespace orv;

// The room asked for is there and what the text held stays, for texts small and large (a
// large one in pages of its own, which the hint and the early fill concern).
TEST(LargeText, GivesTheRoomAndKeepsTheText)
{
    for (const qsizetype held : {qsizetype(0), qsizetype(5), qsizetype(3000)}) {
        for (const qsizetype size : {qsizetype(0), qsizetype(100), qsizetype(3 << 20)}) {
            QString text(held, u'x');
            ReserveLarge(text, size);
            EXPECT_GE(text.capacity(), size) << held << " " << size;
            EXPECT_EQ(text, QString(held, u'x')) << held << " " << size;
            // The room is usable at once, to its end.
            text.append(QString(std::max<qsizetype>(size - held, 0), u'y'));
            EXPECT_EQ(text.size(), std::max(held, size));
        }
    }
}
