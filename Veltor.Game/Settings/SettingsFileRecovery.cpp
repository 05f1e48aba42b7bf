/*
 * Sets a damaged settings file aside and shortens it so that the next reading gets further.
 * Salvage picks a free copy name, takes the faulty line from the error message, reads the whole
 * file, writes the copy and only then cuts the original. KeepCopy serves files whose lines may
 * stay, and ValuesText words the message for them. Nothing is held in memory between calls: the
 * names already present on disk decide what comes next.
 */
#include "Veltor.Game/Settings/SettingsFileRecovery.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

namespace Veltor {

namespace {

// Binary mode keeps the bytes as they are, line ends included, so the copy is exact and KeepCopy
// can compare whole contents.
std::string ReadDamagedFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw IoError(fmt::format("Could not read '{}'.", file.string()), 0);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Settings files carry secrets (the hosted game's password), and so does
// the copy.
constexpr uint32_t RecoveredFileMode = 0600;

void WriteRecoveredFile(const std::filesystem::path& file, std::string_view text) {
    WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), RecoveredFileMode);
}

// The text up to the start of the line (from 1).
std::string_view TextBeforeLine(std::string_view text, int32_t line) {
    std::size_t end = 0;
    for (int32_t n = 1; n < line && end < text.size(); ++n) {
        const std::size_t next = text.find('\n', end);
        // The text has fewer lines than the number asks for, so nothing is cut.
        if (next == std::string_view::npos) return text;
        end = next + 1;
    }
    return text.substr(0, end);
}

} // namespace

std::string SettingsFileRecovery::Report::Text() const {
    return fmt::format("The settings file {} is damaged{}: {} It was kept as {}; {}.", File.string(),
                       Line ? fmt::format(" at line {}", *Line) : std::string(), Error, Copy.string(),
                       Line ? fmt::format("the settings before line {} are read", *Line)
                            : std::string("the settings start from their defaults"));
}

std::optional<int32_t> SettingsFileRecovery::ErrorLine(std::string_view error, const std::filesystem::path& file) {
    const std::string prefix = file.string() + ":";
    // The path may also occur in the message without a number after it, so the search goes on
    // until an occurrence is followed by a line number.
    for (std::size_t at = error.find(prefix); at != std::string_view::npos; at = error.find(prefix, at + 1)) {
        const char* begin = error.data() + at + prefix.size();
        const char* end = error.data() + error.size();
        int32_t line = 0;
        const auto [stop, problem] = std::from_chars(begin, end, line);
        // from_chars stops at the first character that is no digit, so "12: bad key" gives 12. A
        // number too large for int32_t is reported as a problem and passed over, as are zero and
        // negative numbers.
        if (problem == std::errc() && stop != begin && line > 0) return line;
    }
    return std::nullopt;
}

std::filesystem::path SettingsFileRecovery::FreeCopyPath(const std::filesystem::path& file) {
    for (int32_t n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += n == 1 ? std::string(CopySuffix) : fmt::format("{}-{}", CopySuffix, n);
        // symlink_status does not follow links, so a link whose target is gone still counts as a
        // taken name.
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
    }
}

std::filesystem::path SettingsFileRecovery::KeepCopy(const std::filesystem::path& file) {
    const std::string text = ReadDamagedFile(file);
    // A file that stays as it is would get a new copy at every start.
    for (int32_t n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += n == 1 ? std::string(CopySuffix) : fmt::format("{}-{}", CopySuffix, n);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) break;
        std::ifstream in(candidate, std::ios::binary);
        // If the first copy differs and "-2" holds the same bytes, "-2" is returned and nothing is
        // written. A copy that cannot be opened counts as different.
        if (in && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == text)
            return candidate;
    }
    const std::filesystem::path copy = FreeCopyPath(file);
    WriteRecoveredFile(copy, text);
    return copy;
}

std::string SettingsFileRecovery::ValuesText(const std::filesystem::path& file,
                                             const std::vector<std::string>& problems,
                                             const std::filesystem::path& copy) {
    std::string text = fmt::format("The settings file {} holds values that do not read:", file.string());
    for (const std::string& problem : problems) text += " " + problem;
    return text + fmt::format(" Their lines are kept as they are; the file was kept as {}.", copy.string());
}

SettingsFileRecovery::Report SettingsFileRecovery::Salvage(const std::filesystem::path& file, std::string_view error) {
    Report report{file, FreeCopyPath(file), ErrorLine(error, file), std::string(error)};
    // The text stays in memory for both writes, and the part kept below is a view into it.
    const std::string text = ReadDamagedFile(file);
    // The copy first: the file is cut only once all of it is safe.
    WriteRecoveredFile(report.Copy, text);
    // Without a line number the file becomes empty, and so the next reading finds only defaults.
    WriteRecoveredFile(file, report.Line ? TextBeforeLine(text, *report.Line) : std::string_view());
    return report;
}

} // namespace Veltor
