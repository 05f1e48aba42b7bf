// The build identity of an installation against one SHA-256 of the same
// bytes, read from memory. Ours lists the folders, sorts the paths and reads
// every file from disk; the ratio is what that walk costs.

#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace BuildIdentityBench {

struct Installation {
    std::filesystem::path Root;
    std::string Bytes;

    Installation() {
        Root = VeltorBench::TempFolderFor("BuildIdentity");
        const auto rules = Root / "content" / "sample" / "rules";
        std::filesystem::create_directories(rules);
        for (int i = 0; i < 40; ++i) {
            std::string text;
            for (int line = 0; line < 200; ++line) text += "Unit" + std::to_string(line) + ":\n\tHP: 100\n";
            std::ofstream(rules / ("file" + std::to_string(i) + ".yaml")) << text;
            Bytes += text;
        }
    }
};

const Installation& Files() {
    static const Installation installation;
    return installation;
}

void BM_ComputeBuildIdentity(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Veltor::ComputeBuildIdentity(Files().Root));
}
BENCHMARK(BM_ComputeBuildIdentity)->Name("BuildIdentity/Ours")->Unit(benchmark::kMicrosecond);

void BM_Sha256(benchmark::State& state) {
    const std::string& bytes = Files().Bytes;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_Sha256)->Name("BuildIdentity/Reference")->Unit(benchmark::kMicrosecond);

} // namespace BuildIdentityBench
