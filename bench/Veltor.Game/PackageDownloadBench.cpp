// A 64 MiB package downloaded from a server on this machine: through the
// package download task (temporary file, progress reports, opening the
// package) against a plain libcurl transfer written to a file. Both fetch
// the same stored zip from the same in-process server.

#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/DownloadPackageTask.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "BenchTempFolder.h"
#include "ServedPackageZip.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace PackageDownloadBench {

using Served = VeltorBench::ServedPackageZip;

// Both benchmarks fetch the same address from this shared server, once per iteration, and compute
// throughput from the size of the served body. The engine's side builds a context and a request,
// runs the download task, runs the due delayed actions, and then asks the context whether the end
// was reported. The reference drives a libcurl handle directly and streams the body into a file
// that it deletes afterwards. A failed download throws on either side, so it yields no timing.
Served& TheServer() { return Served::Shared(); }

// Receives the task's callbacks and keeps just what the benchmark checks later: the latest copied
// count, the latest error text and whether the finish was reported. The remaining notifications do
// nothing.
class BenchContext final : public Veltor::PackageDownloadContext {
public:
    BenchContext() { info.PackageType = "Zip"; }
    const Veltor::PackageDownloadInfo& Info() const override { return info; }
    // Ignores its argument and hands out a zip loader each time, in line with the package type set
    // in the constructor.
    std::unique_ptr<Veltor::PackageLoader> CreatePackageLoader(std::string_view) const override {
        return std::make_unique<Veltor::ZipPackageLoader>();
    }
    Veltor::ContentFileSystem* FileSystem() const override { return nullptr; }
    void ReportProgress(int64_t, int64_t copied, int32_t) override { last = copied; }
    void ReportStatus(const std::string&) override {}
    void ReportError(const std::string& text) override { error = text; }
    void ShowVerifying() override {}
    void ShowExtracting() override {}
    void DownloadFinished() override { finished = true; }
    void DownloadFrom(const std::string&) override {}

    Veltor::PackageDownloadInfo info;
    int64_t last = 0;
    std::string error;
    // Set by DownloadFinished alone, so it stays false when the task ends in an error.
    bool finished = false;
};

void PackageDownloadOurs(benchmark::State& state) {
    Served& served = TheServer();
    const std::filesystem::path& folder = VeltorBench::TempFolderFor("PackageDownload.Ours");
    Veltor::PackageDownloadSettings settings;
    settings.TemporaryDirectory = folder;
    settings.DestinationRoots = {folder};
    // Neither the request nor the context's info is given a digest here, so the settings must not
    // demand one.
    settings.PlainHttpNeedsDigest = false;
    for (auto _ : state) {
        // Shared ownership lets the benchmark read the results after the request, which holds the
        // same context, has been moved into the task.
        auto context = std::make_shared<BenchContext>();
        Veltor::PackageDownloadRequest request;
        request.Address = served.server.Address("/package.zip");
        request.Context = context;
        Veltor::DownloadPackageTask task(Veltor::CurlHttpClient::Factory(), settings, std::move(request));
        task.Run();
        // Comes before the check of finished, so that a callback queued as a due delayed action
        // has arrived by then.
        Veltor::RunDueDelayedActions();
        if (!context->finished) throw std::runtime_error("The download did not finish: " + context->error);
        benchmark::DoNotOptimize(context->last);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(served.body.size()));
}

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    // fwrite returns whole items, so multiplying by size gives bytes. libcurl compares this with
    // what it delivered: if 16384 bytes arrive and 10000 is returned, it aborts the transfer with
    // an error.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

void PackageDownloadReference(benchmark::State& state) {
    Served& served = TheServer();
    const std::string address = served.server.Address("/package.zip");
    const std::filesystem::path path = VeltorBench::TempFolderFor("PackageDownload.Reference") / "reference.tmp";
    Veltor::CurlHttpClient::InitialiseLibrary();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // A new handle for each iteration means that no connection is carried over from the
        // previous download.
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        CURLcode result = curl_easy_perform(curl);
        // The handle and the file are released before the result is examined, so the throw below
        // leaves neither of them open.
        curl_easy_cleanup(curl);
        std::fclose(file);
        if (result != CURLE_OK) throw std::runtime_error("The reference download failed.");
        std::filesystem::remove(path);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(served.body.size()));
}

// Wall time: the server answers on a thread of its own.
BENCHMARK(PackageDownloadOurs)
    ->Name("PackageDownload/Ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The iteration count is fixed for both sides: five downloads of 64 MiB, or 320 MiB per benchmark
// run.
BENCHMARK(PackageDownloadReference)
    ->Name("PackageDownload/Reference")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace PackageDownloadBench
