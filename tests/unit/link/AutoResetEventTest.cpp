// Auto-reset events: a set event is seen by exactly one wait, which clears it.
#include "platform/AutoResetEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

// Generous: the waits below end as soon as the other thread acts.
constexpr auto kThreadLimit = std::chrono::seconds(10);

} // namespace

TEST(AutoResetEventTest, WaitSeesTheEventOnceAndClearsIt)
{
    CAutoResetEvent event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Set(); // setting twice is still one signal
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(AutoResetEventTest, ResetClears)
{
    CAutoResetEvent event;
    event.Set();
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(AutoResetEventTest, TimedWaitGivesUpAfterItsTime)
{
    CAutoResetEvent event;
    CAutoResetEvent other;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(CAutoResetEvent::WaitAny(event, other, 30), -1);
}

TEST(AutoResetEventTest, WaitAnyTakesOnlyTheEventItReports)
{
    CAutoResetEvent first;
    CAutoResetEvent second;
    second.Set();
    EXPECT_EQ(CAutoResetEvent::WaitAny(first, second, 0), 1);
    EXPECT_FALSE(second.Wait(0));

    first.Set();
    second.Set();
    EXPECT_EQ(CAutoResetEvent::WaitAny(first, second, 0), 0);
    EXPECT_TRUE(second.Wait(0)); // still set: only the first was taken
    EXPECT_FALSE(first.Wait(0));
}

TEST(AutoResetEventTest, WaiterOnAnotherThreadWakes)
{
    CAutoResetEvent event;
    auto waiter = std::async(std::launch::async, [&] { return event.Wait(); });
    event.Set();
    ASSERT_EQ(waiter.wait_for(kThreadLimit), std::future_status::ready);
    EXPECT_TRUE(waiter.get());
    EXPECT_FALSE(event.Wait(0));
}

TEST(AutoResetEventTest, WaitAnyOnAnotherThreadWakesForEither)
{
    CAutoResetEvent first;
    CAutoResetEvent second;
    for (int nWhich : {0, 1}) {
        auto waiter = std::async(std::launch::async,
                                 [&] { return CAutoResetEvent::WaitAny(first, second); });
        (nWhich == 0 ? first : second).Set();
        ASSERT_EQ(waiter.wait_for(kThreadLimit), std::future_status::ready);
        EXPECT_EQ(waiter.get(), nWhich);
    }
}

TEST(AutoResetEventTest, OneSetWakesOneOfTwoWaiters)
{
    CAutoResetEvent event;
    CAutoResetEvent woken;
    auto wait = [&] {
        event.Wait();
        woken.Set();
    };
    auto a = std::async(std::launch::async, wait);
    auto b = std::async(std::launch::async, wait);

    event.Set();
    ASSERT_TRUE(woken.Wait(10'000));
    // The one signal went to one waiter: nothing is left for a third.
    EXPECT_FALSE(event.Wait(0));

    event.Set();
    ASSERT_TRUE(woken.Wait(10'000));
    ASSERT_EQ(a.wait_for(kThreadLimit), std::future_status::ready);
    ASSERT_EQ(b.wait_for(kThreadLimit), std::future_status::ready);
}
