/*
 * Judges a file on disk by its extension and first four bytes, and an archive's listing by its
 * names alone. ClassifyFile turns a failed open or read into Unknown, while IsNativeExecutable
 * throws for it; both read through ReadHeader and share one header test. The ClassifyEntryNames
 * overloads run ClassifyName on one name after another until one has a finding. Where a name fits
 * several tables, the order of the tests decides the answer.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Risk/FileRiskClassifier.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor::Yarv2 {

namespace {

// Folds ASCII letters only, so the outcome does not depend on the process locale.
char Lower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) noexcept {
    return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

template <size_t N>
bool InTable(const std::array<std::string_view, N>& table, std::string_view text) noexcept {
    return std::any_of(table.begin(), table.end(),
                       [&](std::string_view entry) { return EqualsIgnoringCase(entry, text); });
}

template <size_t N>
bool EndsWithAny(const std::array<std::string_view, N>& suffixes, std::string_view text) noexcept {
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](std::string_view suffix) { return EndsWithIgnoringCase(text, suffix); });
}

// One read call of up to four bytes; -1 on an error.
ssize_t ReadHeader(int fd, uint8_t (&header)[4]) noexcept {
    ssize_t got;
    do {
        // A signal that interrupts the call before any byte arrives is no failure, so the read is
        // repeated.
        got = ::read(fd, header, sizeof header);
    } while (got < 0 && errno == EINTR);
    return got;
}

class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by then it might belong to another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return fd_; }

private:
    int fd_;
};

FileRisk ClassifyName(std::string_view raw) {
    std::string name(raw);
    // Both slashes separate segments, so "Tool.app\run" is judged just as "Tool.app/run" is.
    std::replace(name.begin(), name.end(), '\\', '/');
    while (!name.empty() && name.back() == '/') name.pop_back();
    const std::string_view whole = name;

    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= whole.size()) {
        // Empty segments are dropped: "//bin/a" gives "bin" and "a", so leading slashes do not
        // hide the first segment. When no slash is left, the end of the text stands in for one,
        // and start then passes the size and ends the loop.
        const size_t slash = std::min(whole.find('/', start), whole.size());
        if (slash > start) parts.push_back(whole.substr(start, slash - start));
        start = slash + 1;
    }
    // Empty text or slashes alone leave no segment; returning here also keeps parts.front() valid
    // below.
    if (parts.empty()) return FileRisk::Allowed;
    // Tested before the reserved tables, so "bin/Tool.app/x" is Executable although "bin" is a
    // reserved name.
    for (const std::string_view part : parts)
        if (EndsWithAny(FileRiskClassifier::ExecutableSegmentSuffixes, part)) return FileRisk::Executable;
    // Only the first segment is compared with the names: "bin/a.dat" is Reserved, "data/bin/a.dat"
    // is Allowed. This also comes before the extension test, so "bin/a.dll" is Reserved.
    if (InTable(FileRiskClassifier::ReservedTopNames, parts.front()) ||
        EndsWithAny(FileRiskClassifier::ReservedSuffixes, whole))
        return FileRisk::Reserved;
    if (InTable(FileRiskClassifier::ExecutableExtensions, PathExtension(whole))) return FileRisk::Executable;
    return FileRisk::Allowed;
}

} // namespace

bool IsNativeExecutableHeader(std::span<const uint8_t> header) noexcept {
    if (header.size() < 4) return false;
    // The first byte goes highest, so the constants below read in file order on any machine: 7F 45
    // 4C 46 becomes 0x7F454C46.
    const uint32_t value = static_cast<uint32_t>(header[0]) << 24 | static_cast<uint32_t>(header[1]) << 16 |
                           static_cast<uint32_t>(header[2]) << 8 | static_cast<uint32_t>(header[3]);
    switch (value) {
    case 0x7F454C46u:
    case 0xFEEDFACEu:
    case 0xFEEDFACFu:
    case 0xCEFAEDFEu:
    case 0xCFFAEDFEu:
    case 0xCAFEBABEu:
    case 0xBEBAFECAu: return true;
    default: return header[0] == 'M' && header[1] == 'Z';
    }
}

bool IsNativeExecutable(const std::string& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        // Saved at once, because a later library call may overwrite errno.
        const int error = errno;
        if (error == ENOENT) throw FileNotFoundError(fmt::format("Could not find the file '{}'.", path), path);
        throw IoError(fmt::format("Could not open '{}': {}", path, std::strerror(error)), error);
    }
    uint8_t header[4] = {};
    const ssize_t got = ReadHeader(file.Get(), header);
    if (got < 0) {
        const int error = errno;
        throw IoError(fmt::format("Could not read '{}': {}", path, std::strerror(error)), error);
    }
    // A file of fewer than four bytes gives a shorter span, which the header test answers with
    // false.
    return IsNativeExecutableHeader(std::span<const uint8_t>(header, static_cast<size_t>(got)));
}

std::string_view PathExtension(std::string_view path) noexcept {
    // Dots in folder names do not count: "maps.v2/readme" has no extension, while "maps.v2/.dat"
    // has ".dat".
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == last.size()) return {};
    return last.substr(dot);
}

FileRisk FileRiskClassifier::ClassifyFile(const std::optional<std::string>& path) noexcept {
    if (!path || path->empty()) return FileRisk::Unknown;
    // Non-blocking, so a FIFO never holds the caller; not following a link,
    // so the descriptor is the file the path names.
    const Descriptor file(::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) return FileRisk::Unknown;
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return FileRisk::Unknown;
    const std::string_view extension = PathExtension(*path);
    // The extension alone is enough here, so an empty file named "a.exe" is Executable without its
    // header being read.
    if (InTable(ExecutableExtensions, extension)) return FileRisk::Executable;
    uint8_t header[4] = {};
    const ssize_t got = ReadHeader(file.Get(), header);
    if (got < 0) return FileRisk::Unknown;
    if (IsNativeExecutableHeader(std::span<const uint8_t>(header, static_cast<size_t>(got))))
        return FileRisk::Executable;
    // A listed extension is needed as well as a harmless header: "a.dat" is Allowed, but a file
    // with no extension is Unknown, since the empty text matches no entry.
    return InTable(ContentExtensions, extension) ? FileRisk::Allowed : FileRisk::Unknown;
}

FileRisk FileRiskClassifier::ClassifyEntryNames(const std::vector<std::optional<std::string>>& names) {
    for (const auto& name : names) {
        const FileRisk finding = ClassifyName(name ? std::string_view(*name) : std::string_view());
        if (finding != FileRisk::Allowed) return finding;
    }
    return FileRisk::Allowed;
}

FileRisk FileRiskClassifier::ClassifyEntryNames(const std::vector<std::optional<std::string>>* names) {
    if (!names) throw ArgumentNullError("names");
    return ClassifyEntryNames(*names);
}

} // namespace Veltor::Yarv2
