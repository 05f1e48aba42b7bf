/*
 * Checks that ResourceSampler caches a sample for an interval, derives processor use from two
 * successive readings, and formats its figures. Most tests replace the clock and the readers with
 * lambdas over local variables, so time and load are exact; the last one uses the real platform
 * readers.
 */
#include "Veltor.Game/Support/Diagnostics/ResourceSampler.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace ResourceSamplerTests {

TEST(ResourceSamplerTest, SamplesWithinTheIntervalAreTheSameAndReadTheProcessorOnce) {
    int64_t now = 10000;
    int64_t processorTime = 0;
    int reads = 0;
    int figureReads = 0;
    ResourceSampler::Options options;
    options.Clock = [&] { return now; };
    options.ProcessorTime = [&](int64_t& time) {
        ++reads;
        time = processorTime;
        return true;
    };
    // The first reader returns how often it was called, which exposes a needless second read. A
    // reader without a value and a null reader both give an empty figure.
    options.Figures = {[&] { return std::optional<int64_t>(++figureReads); }, [] { return std::optional<int64_t>(); },
                       nullptr};
    // A null counter reads as 0, whereas a null figure is empty.
    options.Counters = {[] { return int64_t{7}; }, nullptr, nullptr};
    options.ProcessorCount = 4;
    options.IntervalMs = 1000;
    ResourceSampler sampler(options);

    ResourceSample first = sampler.Sample();
    EXPECT_FALSE(first.ProcessorUse);
    // One millisecond short of the interval, so the earlier sample is returned and no reader runs.
    now += 999;
    ResourceSample again = sampler.Sample();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(again.Figures, first.Figures);
    EXPECT_EQ(first.Figures[0], 1);
    EXPECT_FALSE(first.Figures[1]);
    EXPECT_FALSE(first.Figures[2]);
    EXPECT_EQ(first.Counters, (std::array<int64_t, 3>{7, 0, 0}));

    now += 1;                     // 1000 ms after the first
    processorTime = 2000 * 10000; // 2000 ms in 100-ns units
    ResourceSample second = sampler.Sample();
    EXPECT_EQ(reads, 2);
    ASSERT_TRUE(second.ProcessorUse);
    // 2000 ms of processor time over 1000 ms on 4 processors is 2000 / 4000, or 50 percent.
    EXPECT_DOUBLE_EQ(*second.ProcessorUse, 50.0);
    EXPECT_EQ(second.Figures[0], 2);
}

TEST(ResourceSamplerTest, AFailedReadGivesNoProcessorUseForItselfAndTheNextSample) {
    int64_t now = 0;
    bool readable = false;
    ResourceSampler::Options options;
    options.Clock = [&] { return now; };
    options.ProcessorTime = [&](int64_t& time) {
        // The time is filled in even when the read reports failure, so the result has to depend on
        // the returned flag.
        time = now * 10000;
        return readable;
    };
    options.IntervalMs = 10;
    ResourceSampler sampler(options);
    sampler.Sample();
    readable = true;
    now = 100;
    EXPECT_FALSE(sampler.Sample().ProcessorUse); // the previous read failed
    // Now both this read and the one before it succeeded, so there is a difference to work with.
    now = 200;
    EXPECT_TRUE(sampler.Sample().ProcessorUse);
}

TEST(ResourceSamplerTest, ProcessorPercentIsClampedAndFormatsAreFixed) {
    EXPECT_DOUBLE_EQ(ResourceSampler::ProcessorPercent(2000 * 10000, 4, 1000), 50);
    // One processor would give 200 percent, which is cut to 100.
    EXPECT_DOUBLE_EQ(ResourceSampler::ProcessorPercent(2000 * 10000, 1, 1000), 100);
    // A processor count of 0 is treated as 1: 2000 / 4000 is 50 percent.
    EXPECT_DOUBLE_EQ(ResourceSampler::ProcessorPercent(2000 * 10000, 0, 4000), 50);
    EXPECT_DOUBLE_EQ(ResourceSampler::ProcessorPercent(-5, 1, 1000), 0);
    // With no time elapsed the result is 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(ResourceSampler::ProcessorPercent(5, 1, 0), 0);
    EXPECT_EQ(ResourceSampler::FormatMegabytes(true, 3145728), "3 MB");
    // 1572864 is 1.5 times 1048576. Whole numbers are shown without a decimal.
    EXPECT_EQ(ResourceSampler::FormatMegabytes(true, 1572864), "1.5 MB");
    EXPECT_EQ(ResourceSampler::FormatMegabytes(true, 0), "0 MB");
    EXPECT_EQ(ResourceSampler::FormatMegabytes(false, 3145728), "n/a");
}

TEST(ResourceSamplerTest, ThePlatformReadersGiveThisProcessesFigures) {
    const int64_t before = ResourceSampler::ReadProcessorTime();
    // Being volatile, it keeps the compiler from removing the loop, so processor time is really
    // spent.
    volatile uint64_t spin = 0;
    for (int i = 0; i < 2000000; ++i) spin = spin + static_cast<uint64_t>(i);
    EXPECT_GE(ResourceSampler::ReadProcessorTime(), before);
    const int64_t resident = ResourceSampler::ReadProcessFigureA();
    const int64_t virtualSize = ResourceSampler::ReadProcessFigureB();
    EXPECT_GT(resident, 0);
    EXPECT_GE(virtualSize, resident);
    ResourceSample sample = ResourceSampler(ResourceSampler::Options{}).Sample();
    EXPECT_TRUE(sample.Figures[0]);
    // Default options have no counters, so all three read as 0.
    EXPECT_EQ(sample.Counters, (std::array<int64_t, 3>{0, 0, 0}));
}

} // namespace ResourceSamplerTests
} // namespace Veltor
