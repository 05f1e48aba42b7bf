/*
 * Turns the text index of an audio bank into clip entries. Read drains a stream into one string
 * under a size cap and hands it to Parse, which takes the text line by line, cuts each line into
 * fields and converts the numbers. The first bad line throws, so a caller gets the complete list
 * or nothing. Only the form of the numbers is checked here; whether a clip fits its bank is tested
 * later by WavAudioPackage.
 */
#include "Veltor.Mods.Yarv2/Packages/AudioBankIndex.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

namespace AudioBankIndexDetail {

// The returned views point into the caller's text and are valid only as long as it is. Runs of
// blanks produce no empty field, so a blank line gives an empty list.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// from_chars skips no blanks and accepts no sign for an unsigned value, and it reports overflow.
// Comparing end with the end of the text refuses trailing characters: "12a" fails, and so does
// "300" with a max of 255.
std::optional<uint32_t> Unsigned(std::string_view text, uint32_t max) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

} // namespace AudioBankIndexDetail

std::vector<AudioClipEntry> AudioBankIndex::Parse(std::string_view text, std::string_view indexName) {
    using namespace AudioBankIndexDetail;
    std::vector<AudioClipEntry> entries;
    int32_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline ends the loop here; a newline at the very end adds no
        // extra line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = Fields(line);
        // Skipped lines have already been counted, so error messages match the line numbers an
        // editor shows.
        if (fields.empty() || fields[0].front() == '#') continue;
        const auto refuse = [&](std::string_view why) {
            throw ContentError(fmt::format("Audio bank index '{}', line {}: {}.", indexName, lineNumber, why));
        };
        // refuse throws, so fields[1] to fields[4] exist once this test has passed.
        if (fields.size() < 5 || fields.size() > 6)
            refuse("a clip is a name, offset, length, sample rate, flags and an optional block size");
        constexpr uint32_t any = std::numeric_limits<uint32_t>::max();
        const std::optional<uint32_t> offset = Unsigned(fields[1], any);
        const std::optional<uint32_t> length = Unsigned(fields[2], any);
        const std::optional<uint32_t> rate = Unsigned(fields[3], any);
        const std::optional<uint32_t> flags = Unsigned(fields[4], 255);
        // A missing block size is a valid 0, while a malformed one is an empty optional and is
        // refused below.
        const std::optional<uint32_t> block = fields.size() == 6 ? Unsigned(fields[5], any) : uint32_t{0};
        if (!offset || !length || !rate || !block)
            refuse("offset, length, sample rate and block size are 32-bit unsigned numbers");
        if (!flags) refuse("the flags are a number from 0 to 255");
        AudioClipEntry entry;
        entry.Name = std::string(fields[0]);
        entry.Offset = *offset;
        entry.Length = *length;
        entry.SampleRate = *rate;
        entry.Flags = static_cast<uint8_t>(*flags);
        entry.BlockSize = *block;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<AudioClipEntry> AudioBankIndex::Read(Stream& index, std::string_view indexName) {
    std::string text;
    uint8_t buffer[4096];
    for (;;) {
        const int32_t read = index.Read(std::span<uint8_t>(buffer, sizeof buffer));
        if (read <= 0) break;
        // Tested before appending, so the text never grows past the cap; an index of exactly
        // MaxIndexBytes still passes.
        if (static_cast<int64_t>(text.size()) + read > MaxIndexBytes)
            throw ContentError(fmt::format("Audio bank index '{}' is larger than {} bytes.", indexName, MaxIndexBytes));
        text.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(read));
    }
    return Parse(text, indexName);
}

} // namespace Veltor::Yarv2
