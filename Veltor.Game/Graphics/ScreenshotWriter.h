#pragma once

// Writes captured pixel blocks to image files on a worker thread of its own,
// so the frame that asked for a screenshot does not wait for the encoder.
// Each job carries its own copy of the pixels. A job that fails is logged on
// the "graphics" channel. The worker is started on the first job and
// stopped and joined, after the queued jobs are written, by Stop or the
// destructor.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace Veltor {

class ScreenshotWriter {
public:
    static constexpr std::string_view LogChannel = "graphics";

    ScreenshotWriter() = default;
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Queues the block (rows of strideBytes bytes, B, G, R, A pixels) for
    // writing as a width x height PNG at the path.
    void Queue(std::vector<uint8_t> pixels, std::filesystem::path path, int32_t width, int32_t height,
               int32_t strideBytes);
    // Returns once every job queued so far is written (or has failed).
    void WaitUntilIdle();
    void Stop();

    // Packs the rows and writes the image, creating or replacing the file in
    // one step (a temporary file in the same folder, renamed into place).
    // ArgumentError before anything is allocated or written when the block
    // is not a width x height image of rows strideBytes apart: a width or
    // height below 1, a stride below width x 4, or fewer than
    // (height - 1) x stride + width x 4 bytes (computed without overflow).
    static void WritePixelsToFile(const std::vector<uint8_t>& pixels, const std::filesystem::path& path, int32_t width,
                                  int32_t height, int32_t strideBytes);

private:
    struct Job {
        std::vector<uint8_t> Pixels;
        std::filesystem::path Path;
        int32_t Width = 0;
        int32_t Height = 0;
        int32_t StrideBytes = 0;
    };

    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    std::jthread worker_;
};

} // namespace Veltor
