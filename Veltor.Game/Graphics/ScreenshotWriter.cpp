/*
 * Turns queued pixel blocks into PNG files on one background thread. Queue adds a job and starts
 * the worker if none is running; Run takes jobs in order and writes them through
 * WritePixelsToFile, which can also be called directly. The mutex guards the job queue and the
 * busy flag, and WaitUntilIdle needs both to tell that nothing is queued or in progress.
 */
#include "Veltor.Game/Graphics/ScreenshotWriter.h"

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <cstring>

namespace Veltor {

ScreenshotWriter::~ScreenshotWriter() { Stop(); }

void ScreenshotWriter::Queue(std::vector<uint8_t> pixels, std::filesystem::path path, int32_t width, int32_t height,
                             int32_t strideBytes) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(pixels), std::move(path), width, height, strideBytes});
    if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    wake_.notify_one();
}

void ScreenshotWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ScreenshotWriter::Stop() {
    // Covers a writer that never had a job and a repeated Stop. After the join a later Queue
    // starts a new worker.
    if (!worker_.joinable()) return;
    worker_.request_stop();
    {
        std::lock_guard lock(mutex_);
        wake_.notify_all();
    }
    worker_.join();
}

void ScreenshotWriter::Run(std::stop_token stop) {
    SetCurrentThreadName("screenshot");
    std::unique_lock lock(mutex_);
    for (;;) {
        // Jobs queued before a stop are still written.
        wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
        // With the queue empty, the wait ends only because of a stop request, so the worker leaves
        // here once everything is written.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop; otherwise WaitUntilIdle could see an empty queue
        // while this job is still being written.
        busy_ = true;
        // Encoding and file access run unlocked, so Queue is not held up by them.
        lock.unlock();
        // An exception leaving the thread function would terminate the process, so a failed job is
        // logged and the loop goes on.
        try {
            WritePixelsToFile(job.Pixels, job.Path, job.Width, job.Height, job.StrideBytes);
        } catch (const std::exception& e) {
            WriteLogLine(LogChannel, fmt::format("The screenshot {} was not written: {}", job.Path.string(), e.what()));
        }
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void ScreenshotWriter::WritePixelsToFile(const std::vector<uint8_t>& pixels, const std::filesystem::path& path,
                                         int32_t width, int32_t height, int32_t strideBytes) {
    if (width < 1 || height < 1)
        throw ArgumentError(fmt::format("A screenshot of {} x {} pixels has nothing to write.", width, height),
                            width < 1 ? "width" : "height");
    // Computed in 64 bits: from a width of 536870912 the row exceeds any int32 stride, and the
    // check below rejects it.
    int64_t rowBytes = CheckedMultiply<int64_t>(width, 4);
    if (strideBytes < rowBytes)
        throw ArgumentError(
            fmt::format("A row stride of {} bytes is shorter than a row of {} pixels.", strideBytes, width), "stride");
    // The last row needs no padding: 100 x 50 pixels with a stride of 512 need 49 x 512 + 400 =
    // 25488 bytes, not 25600.
    int64_t needed = CheckedAdd<int64_t>(CheckedMultiply<int64_t>(int64_t{height} - 1, strideBytes), rowBytes);
    if (static_cast<int64_t>(pixels.size()) < needed)
        throw ArgumentError(fmt::format("{} bytes cannot hold {} rows of {} pixels {} bytes apart.", pixels.size(),
                                        height, width, strideBytes),
                            "pixels");
    std::vector<uint8_t> packed(static_cast<std::size_t>(CheckedMultiply<int64_t>(rowBytes, height)));
    // Drops the padding between rows, because RawImage is given no stride.
    for (int32_t r = 0; r < height; ++r)
        std::memcpy(packed.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(rowBytes),
                    pixels.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(strideBytes),
                    static_cast<std::size_t>(rowBytes));
    // Written under a temporary name and renamed into place, so that whoever
    // watches for the file never reads half an image.
    const std::vector<uint8_t> png = RawImage(std::move(packed), RawImageFormat::Bgra32, width, height).EncodePng();
    WriteFileAtomically(path, std::span<const uint8_t>(png));
}

} // namespace Veltor
