#include "instruments/InstrumentThread.h"
#include "PanelTestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Collects the frames the drawing thread hands over.
struct SFrames
{
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<QImage> images;

    bool WaitForCount(std::size_t nCount)
    {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(10),
                                [&] { return images.size() >= nCount; });
    }
};

} // namespace

TEST(InstrumentThreadTest, DrawsAtStartAndOnEveryNewData)
{
    EnsureGuiApplication();
    CLiveData live;
    std::atomic<bool> bLent{false};
    SFrames frames;
    {
        CInstrumentThread thread(live, [&] { return bLent.load(); }, [&](const QImage& image) {
            std::lock_guard lock(frames.mutex);
            frames.images.push_back(image);
            frames.arrived.notify_all();
        });
        ASSERT_TRUE(frames.WaitForCount(1));

        {
            std::lock_guard lock(live.m_LiveMutex);
            live.m_LivePacket.m_nEgt = 800;
        }
        live.m_DataEvent.Set();
        ASSERT_TRUE(frames.WaitForCount(2));

        // Lending the port shows on the panel without new data.
        bLent = true;
        ASSERT_TRUE(frames.WaitForCount(3));
    } // stops and joins

    std::lock_guard lock(frames.mutex);
    ASSERT_EQ(frames.images.size(), 3u);
    // The needle moved to 3 o'clock, then disappeared while the port was lent.
    EXPECT_EQ(frames.images[0].pixel(150, 113) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(frames.images[1].pixel(150, 113) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(frames.images[2].pixel(150, 113) & 0xFFFFFF, 0x000000u);
}
