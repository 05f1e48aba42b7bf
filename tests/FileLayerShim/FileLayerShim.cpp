// A file layer for program tests, preloaded into the program: it records
// the calls that make files durable or move and remove them, and can stop
// the process before a chosen call or fail the calls on chosen paths. It is
// inert unless its settings are in the environment:
//
//   VELTOR_FILE_LAYER_LOG=<file>     one line a call: "fsync <path>",
//                                    "rename <from> <to>", "remove <path>"
//   VELTOR_FILE_LAYER_STOP=<n>       SIGKILL before the n-th recorded call
//   VELTOR_FILE_LAYER_FAIL=<text>    a rename to, or a removal of, a path
//                                    holding the text fails with EACCES
//
// Paths are absolute, read back from the descriptors through /proc.

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<long> recorded{0};

std::string PathOfDescriptor(int descriptor) {
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (length < 0) return "?";
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string PathAt(int folder, const char* name) {
    if (name == nullptr) return "?";
    if (name[0] == '/') return name;
    std::string base;
    if (folder == AT_FDCWD) {
        char buffer[4096];
        base = ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "?";
    } else {
        base = PathOfDescriptor(folder);
    }
    return base + "/" + name;
}

// Records the call; false when it is to fail.
bool Record(const std::string& line, const std::string& failingPath) {
    const char* log = std::getenv("VELTOR_FILE_LAYER_LOG");
    if (log == nullptr) return true;
    const long index = ++recorded;
    if (const char* stop = std::getenv("VELTOR_FILE_LAYER_STOP"); stop != nullptr && std::atol(stop) == index)
        ::raise(SIGKILL);
    const int file = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file >= 0) {
        const std::string text = line + "\n";
        [[maybe_unused]] const ssize_t wrote = ::write(file, text.data(), text.size());
        ::close(file);
    }
    const char* fail = std::getenv("VELTOR_FILE_LAYER_FAIL");
    return fail == nullptr || failingPath.empty() || failingPath.find(fail) == std::string::npos;
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int Refused() {
    errno = EACCES;
    return -1;
}

} // namespace

extern "C" {

int fsync(int descriptor) {
    static const auto next = Next<int (*)(int)>("fsync");
    Record("fsync " + PathOfDescriptor(descriptor), {});
    return next(descriptor);
}

int fdatasync(int descriptor) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    Record("fsync " + PathOfDescriptor(descriptor), {});
    return next(descriptor);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const std::string target = PathAt(toFolder, to);
    if (!Record("rename " + PathAt(fromFolder, from) + " " + target, target)) return Refused();
    return next(fromFolder, from, toFolder, to, flags);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    const std::string target = PathAt(toFolder, to);
    if (!Record("rename " + PathAt(fromFolder, from) + " " + target, target)) return Refused();
    return next(fromFolder, from, toFolder, to);
}

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    const std::string target = PathAt(AT_FDCWD, to);
    if (!Record("rename " + PathAt(AT_FDCWD, from) + " " + target, target)) return Refused();
    return next(from, to);
}

int unlinkat(int folder, const char* name, int flags) {
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    const std::string path = PathAt(folder, name);
    if (!Record("remove " + path, path)) return Refused();
    return next(folder, name, flags);
}

int unlink(const char* name) {
    static const auto next = Next<int (*)(const char*)>("unlink");
    const std::string path = PathAt(AT_FDCWD, name);
    if (!Record("remove " + path, path)) return Refused();
    return next(name);
}

int rmdir(const char* name) {
    static const auto next = Next<int (*)(const char*)>("rmdir");
    const std::string path = PathAt(AT_FDCWD, name);
    if (!Record("remove " + path, path)) return Refused();
    return next(name);
}

int remove(const char* name) {
    static const auto next = Next<int (*)(const char*)>("remove");
    const std::string path = PathAt(AT_FDCWD, name);
    if (!Record("remove " + path, path)) return Refused();
    return next(name);
}

} // extern "C"
