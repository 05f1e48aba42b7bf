#include "TestSupport/Files/OwnedFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Veltor::Testing {

namespace fs = std::filesystem;

namespace {

// How many numbered folders are tried before giving up.
constexpr int MaxCandidates = 64;
constexpr const char* LockName = ".owner";

} // namespace

fs::path OwnedFolder(const fs::path& base) {
    static std::mutex lock;
    // Base folder -> the folder this process holds; the lock descriptors stay
    // open (and the locks held) until the process ends.
    static std::map<fs::path, fs::path> held;
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto found = held.find(base); found != held.end()) return found->second;
    for (int number = 1; number <= MaxCandidates; ++number) {
        const fs::path candidate = number == 1 ? base : fs::path(base.string() + "-" + std::to_string(number));
        fs::create_directories(candidate);
        // Not inherited: a program the test starts must not keep the folder
        // after the test ends.
        const int descriptor = ::open((candidate / LockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) continue;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            held.emplace(base, candidate);
            return candidate;
        }
        ::close(descriptor);
    }
    throw std::runtime_error("No output folder of its own for the test at " + base.string());
}

} // namespace Veltor::Testing
