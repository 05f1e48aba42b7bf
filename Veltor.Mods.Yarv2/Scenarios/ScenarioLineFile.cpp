/*
 * Writes result lines straight through a POSIX descriptor, with no buffer kept between calls. An
 * object owns at most one descriptor, and -1 marks it as closed, moved from or never opened.
 * Failed system calls become IoError with the path and errno, except in the destructor and move
 * assignment, which close silently.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioLineFile.h"

#include "Veltor.Game/Support/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

#include <fmt/format.h>

namespace Veltor::Yarv2 {
namespace {

[[noreturn]] void RaiseIo(std::string_view what, const std::filesystem::path& path, int errorNumber) {
    throw IoError(fmt::format("Could not {} '{}': {}", what, path.string(), std::strerror(errorNumber)), errorNumber);
}

int OpenFlags(ScenarioLineFile::Mode mode) {
    // O_NOFOLLOW makes open fail on a symbolic link at the final name, and O_CLOEXEC keeps the
    // descriptor out of programs started by exec.
    const int common = O_WRONLY | O_CLOEXEC | O_NOFOLLOW;
    switch (mode) {
    case ScenarioLineFile::Mode::CreateNew: return common | O_CREAT | O_EXCL;
    case ScenarioLineFile::Mode::Append: return common | O_CREAT | O_APPEND;
    case ScenarioLineFile::Mode::Create: return common | O_CREAT | O_TRUNC;
    }
    // Reached only by a value cast from outside the enumeration.
    throw ArgumentOutOfRangeError("mode", "Unknown line file mode.");
}

} // namespace

ScenarioLineFile::ScenarioLineFile(const std::filesystem::path& path, Mode mode) : path_(path) {
    int fd;
    do {
        fd = ::open(path.c_str(), OpenFlags(mode), 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseIo("open", path, errno);
    descriptor_ = fd;
}

// The source is left with -1, so its destructor cannot close the descriptor that now belongs here.
ScenarioLineFile::ScenarioLineFile(ScenarioLineFile&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

ScenarioLineFile& ScenarioLineFile::operator=(ScenarioLineFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        path_ = std::move(other.path_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ScenarioLineFile::~ScenarioLineFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void ScenarioLineFile::WriteAll(std::string_view line) {
    if (descriptor_ < 0) throw ObjectDisposedError(path_.string());
    // Line and line end share one buffer, so a single write normally carries the whole row.
    std::string text(line);
    text.push_back('\n');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor_, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            RaiseIo("write", path_, errno);
        }
        // A write may take only part of the text; the next turn continues after the bytes already
        // accepted.
        done += static_cast<size_t>(written);
    }
}

void ScenarioLineFile::WriteLine(std::string_view line) { WriteAll(line); }

void ScenarioLineFile::WriteLineAndFlush(std::string_view line) {
    WriteAll(line);
    if (::fdatasync(descriptor_) != 0) RaiseIo("flush", path_, errno);
}

void ScenarioLineFile::Close() {
    if (descriptor_ < 0) return;
    // Given up before closing, so even a failed close leaves the object closed and the destructor
    // cannot close a number the system may have reused.
    const int fd = std::exchange(descriptor_, -1);
    // A close interrupted by a signal has still released the descriptor on
    // Linux, so it is never retried.
    if (::close(fd) != 0 && errno != EINTR) RaiseIo("close", path_, errno);
}

void ScenarioLineFile::AppendLine(const std::filesystem::path& path, std::string_view line) {
    ScenarioLineFile file(path, Mode::Append);
    file.WriteLineAndFlush(line);
    // Closed explicitly because the destructor would swallow a failure.
    file.Close();
}

} // namespace Veltor::Yarv2
