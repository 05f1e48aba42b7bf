// Feeds seed files to the entry point of one fuzz target, built with the
// ordinary compiler and without the fuzzer: `veltor-fuzz-replay <target>
// <file or folder>...`. The empty input goes first, then every file (a
// folder's files in name order), each in a buffer of its own size. A target
// stops the program where it finds a fault, so a run that returns 0 means
// every seed passed.

#include "FuzzReplayTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Veltor::Fuzzing::ReplayTarget;

// Targets that went by another name, and the target that reads their inputs
// now, so that an input filed under the old name still replays.
constexpr std::pair<std::string_view, std::string_view> RenamedTargets[] = {
    // Split in two; the load target kept the input's form.
    {"RulesSequencesMatch", "RulesSequencesLoad"},
};

const ReplayTarget* FindTarget(std::string_view name) {
    for (const auto& [old, now] : RenamedTargets)
        if (name == old) {
            std::printf("%.*s is now %.*s\n", static_cast<int>(old.size()), old.data(), static_cast<int>(now.size()),
                        now.data());
            name = now;
        }
    for (const ReplayTarget& target : Veltor::Fuzzing::ReplayTargets())
        if (target.Name == name) return &target;
    return nullptr;
}

std::vector<std::filesystem::path> SeedFiles(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& path : paths) {
        if (!std::filesystem::is_directory(path)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::filesystem::path> inside;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file()) inside.push_back(entry.path());
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return files;
}

bool Run(const ReplayTarget& target, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A buffer of exactly the input's size, so that a sanitizer build sees
    // a read past its end.
    const auto copy = std::make_unique<uint8_t[]>(bytes.size());
    // An empty seed has no bytes to copy (and vector data() may be null).
    if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
    std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
    std::fflush(stdout);
    target.Run(copy.get(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <target> [file or folder]...\n", argv[0]);
        return 2;
    }
    const ReplayTarget* target = FindTarget(argv[1]);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> paths;
    for (int i = 2; i < argc; ++i) {
        // A target without seeds has no folder yet: the empty input only.
        if (std::filesystem::exists(argv[i]))
            paths.emplace_back(argv[i]);
        else
            std::fprintf(stderr, "%s does not exist; skipped\n", argv[i]);
    }
    if (target->Initialize != nullptr) {
        int initArgc = 1;
        char** initArgv = argv;
        target->Initialize(&initArgc, &initArgv);
    }
    target->Run(nullptr, 0);
    int count = 0;
    for (const std::filesystem::path& file : SeedFiles(paths)) {
        if (!Run(*target, file)) return 1;
        ++count;
    }
    std::printf("%s: the empty input and %d seed files passed\n", argv[1], count);
    return 0;
}
