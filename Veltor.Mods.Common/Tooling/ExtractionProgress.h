#pragma once

// The per-file progress callbacks that the content installer hands to the
// copy of a large file it extracts from the legacy packages. Each one turns a
// progress value into one localised status line naming the file and its
// percentage, and passes the line to the caller's message callback.
//
// The routines that know a file's length report bytes written, and the line
// shows written * 100 / length (truncated, not clamped: more than the length
// shows more than 100). The cabinet readers report a percentage themselves.
// Plain copies use CopyingKey, extraction from a package ExtractingKey;
// both lines take the file (FileArgument) and the percentage as a number
// (PercentArgument).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Veltor {
class Localization;
}

namespace Veltor::Common {

class ExtractionProgress {
public:
    using MessageCallback = std::function<void(const std::string&)>;

    static constexpr std::string_view CopyingKey = "installer-copying-progress";
    static constexpr std::string_view ExtractingKey = "installer-extracting-progress";
    // The one line of a file below ReportedLength, before its copy; it
    // takes the file alone.
    static constexpr std::string_view CopyingStartKey = "installer-copying";
    static constexpr std::string_view ExtractingStartKey = "installer-extracting";
    static constexpr std::string_view FileArgument = "filename";
    static constexpr std::string_view PercentArgument = "progress";

    // From this length on (25 MiB) a file's copy reports its progress;
    // smaller files get one status line without a percentage.
    static constexpr int64_t ReportedLength = 0x1900000;

    // written * 100 / total in 64 bits: DivideByZeroError for a total of 0,
    // OverflowError when the product wraps to the smallest value and the
    // total is -1.
    static int64_t Percentage(int64_t written, int64_t total);

    // The status line of a key (through the given texts, or the process's
    // when null) and hands it to the callback: NullReferenceError when the
    // callback is empty.
    static void Report(const MessageCallback& messages, const Localization* texts, std::string_view key,
                       std::string_view fileName, int64_t percent);
    static void Report(const MessageCallback& messages, const Localization* texts, std::string_view key,
                       std::string_view fileName, int32_t percent);
    // The line of a start key, naming the file.
    static void ReportStart(const MessageCallback& messages, const Localization* texts, std::string_view key,
                            std::string_view fileName);
};

// Bytes written of a file whose length is known: a plain copy knows it in
// 64 bits (CopiedBytesProgress); packages store it in 32 unsigned bits
// (PackedBytesProgress) or 32 signed ones, kept with their sign
// (SignedBytesProgress).
template <class Length>
struct WrittenBytesProgress {
    static constexpr std::string_view Key =
        std::is_same_v<Length, int64_t> ? ExtractionProgress::CopyingKey : ExtractionProgress::ExtractingKey;

    std::string FileName;
    Length Total = 0;
    ExtractionProgress::MessageCallback Messages;
    const Localization* Texts = nullptr; // null: the process's texts

    void operator()(int64_t written) const {
        ExtractionProgress::Report(Messages, Texts, Key, FileName,
                                   ExtractionProgress::Percentage(written, static_cast<int64_t>(Total)));
    }
};
using CopiedBytesProgress = WrittenBytesProgress<int64_t>;
using PackedBytesProgress = WrittenBytesProgress<uint32_t>;
using SignedBytesProgress = WrittenBytesProgress<int32_t>;

// A percentage the reader computes itself; shown as it comes.
struct PercentProgress {
    std::string FileName;
    ExtractionProgress::MessageCallback Messages;
    const Localization* Texts = nullptr;

    void operator()(int32_t percent) const;
};

// Hands each value on to a further progress callback, when there is one.
struct ForwardingProgress {
    std::function<void(int64_t)> Forward;

    void operator()(int64_t value) const {
        if (Forward) Forward(value);
    }
};

} // namespace Veltor::Common
