#pragma once

// Decides whether a file on disk, or the entry names of an archive, may be
// handled as plain content: by extension and by the first four bytes of a
// file, by the shape of each name of a listing. Ordinary input never
// raises. Every table compares ignoring letter case.

#include "Veltor.Mods.Yarv2/StorageFiles/Risk/FileRisk.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

struct FileRiskClassifier {
    // The accepted content extensions, the four of category 4 among them.
    static constexpr std::array<std::string_view, 9> ContentExtensions{".ini", ".txt", ".csv", ".dat", ".fnt",
                                                                       ".map", ".snd", ".png", ".pal"};
    static constexpr std::array<std::string_view, 4> ExecutableExtensions{".exe", ".dll", ".so", ".dylib"};
    // Matched against the first path segment of an entry name.
    static constexpr std::array<std::string_view, 5> ReservedTopNames{".git", "bin", "lib", "etc", "system"};
    // Tested against the end of a whole entry name, in this order.
    static constexpr std::array<std::string_view, 4> ReservedSuffixes{".lnk", ".url", ".desktop", ".plist"};
    // Tested against the end of each path segment of an entry name.
    static constexpr std::array<std::string_view, 3> ExecutableSegmentSuffixes{".app", ".framework", ".bundle"};

    // A path that is empty, absent, not a regular file, a link, a FIFO or
    // cannot be opened is Unknown. The file is opened once, without
    // following a link and without blocking, and its header is read from
    // that same descriptor, so what was tested is what was read.
    static FileRisk ClassifyFile(const std::optional<std::string>& path) noexcept;
    // The earliest name with a finding decides; Allowed when none has one.
    // An absent element counts as the empty text.
    static FileRisk ClassifyEntryNames(const std::vector<std::optional<std::string>>& names);
    static FileRisk ClassifyEntryNames(const std::vector<std::optional<std::string>>* names);
};

// True when the file's first four bytes are a native executable header;
// an error opening or reading the file reaches the caller as an IoError.
bool IsNativeExecutable(const std::string& path);
// The same test over bytes already read; fewer than four is no header.
bool IsNativeExecutableHeader(std::span<const uint8_t> header) noexcept;
// From the last '.' of the last path segment, the dot included; empty when
// there is none or the dot ends the name.
std::string_view PathExtension(std::string_view path) noexcept;

} // namespace Veltor::Yarv2
