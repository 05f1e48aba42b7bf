// Four threads reading one 16 MiB file at once, each its own quarter in
// 64 KiB reads: through a SharedStreamSubView each of one shared file
// stream (every read seeks and reads under the core's lock) against
// pread(2) on one shared descriptor (no lock, no shared position). Wall
// time of the whole read, threads included.

#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace SharedStreamSubViewBench {

// Times four threads that read separate quarters of one file. TimeFourReaders() starts the
// threads, joins them and reports the wall time, while each benchmark supplies the function that
// reads one quarter. BenchFile() creates the file on its first call, which both benchmarks make
// before their timed loop.
constexpr int Threads = 4;
constexpr std::size_t FileSize = 16u << 20;
constexpr std::size_t ReadSize = 64u << 10;
// The divisions come out even: a quarter is 4194304 bytes, or 64 full reads, so the four quarters
// cover the file without gap or overlap.
constexpr std::size_t Quarter = FileSize / Threads;

// The file, written on first use into the benchmark's temporary folder.
class BenchFileHolder {
public:
    BenchFileHolder() : path_(VeltorBench::TempFolderFor("SharedStreamSubView") / "data.bin") {
        std::vector<char> bytes(FileSize);
        // The first term repeats every 256 bytes, so the second shifts the pattern by one in each
        // 4 KiB block. Byte 0 is 0 and byte 4096 is 1.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 12));
        // The temporary stream is closed at the end of this statement, so the data is written out
        // before a reader opens the file.
        std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& BenchFile() {
    static const BenchFileHolder holder;
    return holder.Path();
}

// Calls readQuarter with 0 to 3 from four threads at once, so whatever it captures must bear
// concurrent use. The inner block ends by joining the threads, which is why the clock is read only
// after it.
template <class ReadQuarter>
void TimeFourReaders(benchmark::State& state, ReadQuarter&& readQuarter) {
    std::atomic<uint64_t> checksum{0};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            std::vector<std::jthread> readers;
            // The index is captured by value, because the loop changes t while earlier threads may
            // still be starting.
            for (int t = 0; t < Threads; ++t) readers.emplace_back([&, t] { checksum += readQuarter(t); });
        }
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
    benchmark::DoNotOptimize(checksum.load());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}

void BM_SubViewsOurs(benchmark::State& state) {
    auto segment = Veltor::SharedStreamSegment::Create(
        std::make_unique<Veltor::FileStream>(BenchFile(), Veltor::FileOpenMode::Read));
    TimeFourReaders(state, [&](int t) {
        // Each thread gets a view of its own; thread 2 starts at byte 8388608.
        std::unique_ptr<Veltor::SharedStreamSubView> view =
            segment->CreateSubView(static_cast<int64_t>(t * Quarter), static_cast<int64_t>(Quarter));
        std::vector<uint8_t> buffer(ReadSize);
        uint64_t sum = 0;
        for (;;) {
            int32_t read = view->Read(buffer);
            if (read == 0) break;
            // Touching just the first and last byte uses the data while adding little work to the
            // read.
            sum += buffer[0] + buffer[static_cast<std::size_t>(read) - 1];
        }
        view->Close();
        return sum;
    });
    // The threads have been joined and their views closed by now.
    segment->Release();
}
BENCHMARK(BM_SubViewsOurs)
    ->Name("SharedStreamSubView.FourThreads/Ours")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PreadReference(benchmark::State& state) {
    int fd = ::open(BenchFile().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open the benchmark file");
    TimeFourReaders(state, [&](int t) {
        std::vector<uint8_t> buffer(ReadSize);
        uint64_t sum = 0;
        off_t at = static_cast<off_t>(t * Quarter);
        const off_t end = at + static_cast<off_t>(Quarter);
        while (at < end) {
            // The offset is passed in and the descriptor's own position stays untouched, so the
            // threads can share it.
            ssize_t read = ::pread(fd, buffer.data(), ReadSize, at);
            // End of file or an error stops the loop, since neither a count of 0 nor -1 could
            // index the last byte or advance the offset.
            if (read <= 0) break;
            sum += buffer[0] + buffer[static_cast<std::size_t>(read) - 1];
            // Advancing by the count returned lets a short read continue where it stopped.
            at += read;
        }
        return sum;
    });
    ::close(fd);
}
BENCHMARK(BM_PreadReference)
    ->Name("SharedStreamSubView.FourThreads/Reference")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace SharedStreamSubViewBench
