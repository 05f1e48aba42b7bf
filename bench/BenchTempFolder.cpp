/*
 * Gives each benchmark name a directory of its own and deletes them all at program exit.
 * TempFolderFor passes the name to one process-wide RunFolder, which checks it and then, under a
 * mutex, returns the known folder or creates it. The first request also makes the root that the
 * others go into. Callers get references into the map of that object.
 */
#include "BenchTempFolder.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace VeltorBench {

namespace {

namespace fs = std::filesystem;

class RunFolder {
public:
    ~RunFolder() {
        if (root_.empty()) return;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    const fs::path& For(std::string_view benchmark) {
        for (const char c : benchmark)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
                throw Veltor::ArgumentError(fmt::format("'{}' cannot name a temporary folder.", benchmark),
                                            "benchmark");
        if (benchmark.empty()) throw Veltor::ArgumentError("A temporary folder needs a name.", "benchmark");
        std::lock_guard lock(mutex_);
        auto found = folders_.find(benchmark);
        if (found != folders_.end()) return found->second;
        if (root_.empty()) {
            std::string pattern = (fs::temp_directory_path() / "veltor-bench-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr)
                throw Veltor::IoError(fmt::format("Could not create a temporary folder from '{}'.", pattern));
            // mkdtemp has overwritten the six X's in place, so pattern now holds the real path.
            root_ = pattern;
        }
        fs::path folder = root_ / benchmark;
        fs::create_directory(folder);
        // Map nodes stay put on later insertions, so the reference remains valid after the lock is
        // released.
        return folders_.emplace(std::string(benchmark), std::move(folder)).first->second;
    }

private:
    std::mutex mutex_;
    fs::path root_;
    std::map<std::string, fs::path, std::less<>> folders_;
};

RunFolder& TheRunFolder() {
    static RunFolder folder;
    return folder;
}

} // namespace

const std::filesystem::path& TempFolderFor(std::string_view benchmark) { return TheRunFolder().For(benchmark); }

} // namespace VeltorBench
