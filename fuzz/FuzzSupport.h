#pragma once

// Small pieces every fuzz target uses: a check that stops the run where an
// invariant breaks, the catching of the errors a reader documents (and of
// nothing else), and a log sink that drops the lines the engine writes
// about bad input (logging them would only slow the run down).

#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <cstdint>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Fuzzing {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

// The error kinds a reader documents for bad input.
template <class... Kinds>
struct ErrorKinds {
    static bool Holds(const Error& error) noexcept { return (... || (dynamic_cast<const Kinds*>(&error) != nullptr)); }
};

// Several sets at once.
template <class... Sets>
struct AnyOf {
    static bool Holds(const Error& error) noexcept { return (... || Sets::Holds(error)); }
};

// The field conversions raise two kinds that otherwise mean a fault for
// text they document: too few comma-separated parts (IndexOutOfRangeError)
// and a Boolean field without text (NullReferenceError). Their messages
// name the field first ("Field 'Size': ..."), which tells them from any
// other error of these kinds, a fault. (The message may hold the text, so
// a zero byte in it can end it early: only its start counts.)
struct ConversionFaults {
    static bool Holds(const Error& error) noexcept {
        if (dynamic_cast<const IndexOutOfRangeError*>(&error) == nullptr &&
            dynamic_cast<const NullReferenceError*>(&error) == nullptr)
            return false;
        return std::string_view(error.what()).starts_with("Field '");
    }
};

// What data-tree text loaded into typed objects may raise: the parser's
// ContentError, a value that does not convert (ContentError, FormatError,
// OverflowError and the conversion faults), an unknown field
// (NotSupportedError) and missing required fields.
using DataTreeErrors =
    AnyOf<ErrorKinds<ContentError, FormatError, OverflowError, NotSupportedError, MissingRequiredFieldsError>,
          ConversionFaults>;

// For a catch of Error: returns when the error is of the documented kinds.
// Any other error (a null reference or an index out of range inside a
// reader) stops the run with the input saved: it is a fault, not a refusal.
template <class Kinds>
void Expect(const Error& error) {
    if (Kinds::Holds(error)) return;
    std::fprintf(stderr, "undocumented %s: %s\n", ErrorKindName(error).c_str(), error.what());
    std::abort();
}

// Runs the step; true when it ran to its end, false when it raised one of
// the documented kinds (see Expect for the others).
template <class Kinds, class Step>
bool Attempt(Step&& step) {
    try {
        step();
        return true;
    } catch (const Error& error) {
        Expect<Kinds>(error);
        return false;
    }
}

// For LLVMFuzzerInitialize of a format that needs room (maps, archives,
// replays): inputs may grow to `bytes` unless the command line sets
// -max_len itself. libFuzzer reads its flags after the call.
inline void AllowInputsUpTo(int* argc, char*** argv, std::size_t bytes) {
    static std::vector<char*> arguments;
    static std::string flag;
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with("-max_len=")) return;
    flag = "-max_len=" + std::to_string(bytes);
    arguments.assign(*argv, *argv + *argc);
    arguments.push_back(flag.data());
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
}

// For LLVMFuzzerInitialize: the libFuzzer flag -name=value unless the
// command line sets that flag itself. libFuzzer reads its flags after the
// call.
inline void DefaultFlag(int* argc, char*** argv, std::string_view name, std::string_view value) {
    static std::deque<std::string> flags;
    static std::deque<std::vector<char*>> lists;
    const std::string prefix = "-" + std::string(name) + "=";
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with(prefix)) return;
    flags.push_back(prefix + std::string(value));
    std::vector<char*>& arguments = lists.emplace_back(*argv, *argv + *argc);
    arguments.push_back(flags.back().data());
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
}

// For LLVMFuzzerInitialize of a target whose inputs reach much code (worlds
// that tick, whole matches). libFuzzer counts as rare every feature seen
// fewer than 255 times and looks every feature of every run up in the list
// of rare ones; with tens of thousands of features that list grows long and
// the look-ups take most of a run. A threshold of 16 keeps it short (and a
// trial of a minute found more features, not fewer).
inline void KeepRareFeaturesFew(int* argc, char*** argv) {
    DefaultFlag(argc, argv, "entropic_feature_frequency_threshold", "16");
}

// Room for the formats that carry whole files.
constexpr std::size_t LargeInput = 64 * 1024;

// The text up to the next zero byte, which is dropped; `rest` keeps what
// follows (nothing after the last part). Targets whose input is several
// files split it this way.
inline std::string_view TakePart(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

// For the targets that write files: their temporary folder goes to the
// memory file system when there is one and TMPDIR does not say otherwise,
// since syncing each input to a disk slows a run twentyfold. Call before
// the folder is made.
inline void PreferMemoryTempFolder() {
    std::error_code error;
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error))
        ::setenv("TMPDIR", "/dev/shm", 0);
}

// The input of a target that reads it as a program of operations, one
// value at a time; past the end every read gives 0.
struct ByteReader {
    const uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t At = 0;

    bool More() const { return At < Size; }
    uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    // Four bytes, the first the highest.
    int32_t Int32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | Byte();
        return static_cast<int32_t>(value);
    }
};

// For LLVMFuzzerInitialize of a target whose inputs tick worlds: the
// process's trace ring keeps each record's name in a string that grows to
// the longest name it has held, so until every record has held a long one an
// input allocates more than it frees. libFuzzer takes that for a leak and
// runs the input again under the leak checker, which scans the whole heap:
// most of the time of such a target. The ring is gone round once here with a
// name longer than the engine's scope names (the categories' latest records
// too); a longer name allocates again, which only costs a check.
inline void SettleTraceRing() {
    const std::string name(256, '-');
    for (const TraceCategory category :
         {TraceCategory::General, TraceCategory::CommandTick, TraceCategory::ComponentCalls,
          TraceCategory::ImpactEffect, TraceCategory::Sound})
        TraceEventRing::RecordInstant(category, name, 0, 0);
    for (int32_t i = 0; i < TraceEventRing::SharedCapacity; ++i)
        TraceEventRing::RecordInstant(TraceCategory::General, name, 0, 0);
}

class QuietSink final : public LogSink {
public:
    void Write(std::string_view, std::string_view) override {}
};

// Installs the quiet sink the first time it is called.
inline void SilenceLogs() {
    static const bool installed = [] {
        InstallLogSink(std::make_shared<QuietSink>());
        return true;
    }();
    (void)installed;
}

} // namespace Veltor::Fuzzing
