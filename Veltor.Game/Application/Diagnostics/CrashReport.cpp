/*
 * Builds a crash report as one string, then stores it durably and copies it to standard error.
 * Write and WriteFatalSignal are the outer entries: each builds its text through BuildText or
 * BuildSignalText, both of which begin with the engine facts, and passes it to WriteReportText.
 * The facts come from callbacks that SetFacts installs under a lock shared with the report
 * builder. Errors are described by rethrowing them, so the type name and message are read inside
 * the handler. Failures in building or writing end as a line on standard error and an empty path.
 */
#include "Veltor.Game/Application/Diagnostics/CrashReport.h"

#include "Veltor.Game/Application/Diagnostics/WatchdogReport.h"
#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Game/Support/Files/DurableFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>

namespace Veltor {

namespace {

namespace fs = std::filesystem;

// A function-local static is built on first use, so SetFacts works even when called while other
// globals are still being initialised.
std::mutex& FactsLock() {
    static std::mutex lock;
    return lock;
}

CrashReport::Facts& InstalledFacts() {
    static CrashReport::Facts facts;
    return facts;
}

void AppendIndented(std::string& text, int depth, std::string_view line) {
    text.append(static_cast<std::size_t>(2 * depth), ' ');
    text += line;
    text += '\n';
}

// A value of /proc/self/status ("VmRSS" and the like) in bytes, or -1.
int64_t ProcessStatusBytes(std::string_view key) {
    // The kernel writes lines such as "VmRSS:    2048 kB". The colon test keeps a key from
    // matching a longer name that starts the same way. stoll skips the blanks and stops at the
    // unit, so this line gives 2048 * 1024 = 2097152.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() || line[key.size()] != ':') continue;
        try {
            return std::stoll(line.substr(key.size() + 1)) * 1024;
        } catch (const std::exception&) {
            return -1;
        }
    }
    return -1;
}

// Must be called inside a catch block, because it asks the C++ runtime for the exception being
// handled. This also names thrown objects that do not derive from std::exception.
std::string CurrentExceptionTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) return "(unknown type)";
    std::string name = Detail::QualifiedDemangledName(type->name());
    // std::throw_with_nested wraps the error's own type; show that one.
    constexpr std::string_view wrapper = "std::_Nested_exception<";
    // "std::_Nested_exception<Veltor::IoError>" becomes "Veltor::IoError"; the extra 1 drops the
    // closing bracket.
    if (name.starts_with(wrapper) && name.ends_with('>'))
        name = name.substr(wrapper.size(), name.size() - wrapper.size() - 1);
    return name;
}

// Rethrows the error to reach its type, then calls itself for a nested error, one level deeper.
// The outer handler is still active during that call, so the outer error's closing stack line
// comes after the whole nested block. The error must not be null. An exception raised while
// formatting here is not caught by the sibling handler but goes to the caller.
void AppendException(std::string& text, std::exception_ptr error, int depth) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        AppendIndented(text, depth, fmt::format("Error: {}: {}", CurrentExceptionTypeName(), e.what()));
        if (const auto* missing = dynamic_cast<const FileNotFoundError*>(&e))
            AppendIndented(text, depth, fmt::format("File: '{}'", missing->FileName()));
        if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
            AppendIndented(text, depth, "Memory:");
            AppendIndented(text, depth, fmt::format("  Heap bytes: {}", WatchdogReport::HeapBytes()));
            AppendIndented(text, depth, fmt::format("  Resident bytes: {}", ProcessStatusBytes("VmRSS")));
            AppendIndented(text, depth, fmt::format("  Virtual bytes: {}", ProcessStatusBytes("VmSize")));
            AppendIndented(text, depth, fmt::format("  Peak virtual bytes: {}", ProcessStatusBytes("VmPeak")));
        }
        // nested_ptr is null when the wrapper was created with no exception being handled; there
        // is then no cause to print.
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e); nested && nested->nested_ptr()) {
            AppendIndented(text, depth, CrashReport::NestedHeading);
            AppendException(text, nested->nested_ptr(), depth + 1);
        }
        // C++ keeps no stack with the error; the reporter's own stack says
        // nothing about where it was raised, so none is printed.
        AppendIndented(text, depth, "Stack trace: not recorded");
    } catch (...) {
        // Not an exception object: name what was thrown.
        AppendIndented(text, depth,
                       fmt::format("Error: Veltor::Error: An object of type {} was thrown, not an error.",
                                   CurrentExceptionTypeName()));
        AppendIndented(text, depth, "Stack trace: not recorded");
    }
}

// The format may carry literal text around the time field, as the file name's does. It is a
// parameter, not a compile-time constant, hence fmt::runtime. The time is UTC.
std::string TimeText(std::string_view format) {
    return fmt::format(fmt::runtime(format), fmt::gmtime(std::time(nullptr)));
}

} // namespace

// Replaces the whole set of sources; a report that has already taken its copy continues with the
// old ones.
void CrashReport::SetFacts(Facts facts) {
    std::lock_guard lock(FactsLock());
    InstalledFacts() = std::move(facts);
}

namespace {

// The report's opening lines: what is known about the running engine.
std::string FactsText() {
    CrashReport::Facts facts;
    {
        // Only the copy is made under the lock. The sources run after it is released, so a slow
        // one does not block SetFacts and one that calls SetFacts does not deadlock.
        std::lock_guard lock(FactsLock());
        facts = InstalledFacts();
    }
    std::string text;
    // An unset source or a nullopt adds nothing, whereas an empty string still prints its title.
    // The line is formatted before it is appended, so a throwing source leaves no half line, just
    // "[The Map section failed]" for the map.
    auto section = [&](std::string_view title, const std::function<std::optional<std::string>()>& source) {
        try {
            if (!source) return;
            if (std::optional<std::string> value = source()) text += fmt::format("{}: {}\n", title, *value);
        } catch (...) {
            text += fmt::format("[The {} section failed]\n", title);
        }
    };
    // Before the engine has started (or without facts), the version the
    // build stamped into the program.
    section("Engine version", [&]() -> std::optional<std::string> {
        // An engine source that is unset or returns nullopt falls through to the stamped version.
        if (facts.EngineVersion)
            if (std::optional<std::string> version = facts.EngineVersion()) return version;
        std::string stamped = BuildVersion::Text();
        if (stamped.empty()) return std::nullopt;
        return stamped;
    });
    section("Content", facts.Content);
    section("Map", facts.Map);
    section("Time", [] { return TimeText("{:%Y-%m-%d %H:%M:%S} UTC"); });
    section("Platform", [] {
        // Zeroed first, so a failed uname call yields an empty release instead of indeterminate
        // bytes.
        struct utsname name {};
        ::uname(&name);
        return fmt::format("{} {} pid {}", PlatformKindName(PlatformPaths::CurrentPlatform()), name.release,
                           ::getpid());
    });
    section("Runtime", [] { return DescribeRuntimeEnvironment(); });
    section("Process", [] {
        // /proc/self/task holds one directory per thread, so counting its entries counts the
        // threads.
        return fmt::format("heap {} bytes, resident {} bytes, threads {}", WatchdogReport::HeapBytes(),
                           ProcessStatusBytes("VmRSS"),
                           std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
    });
    return text;
}

// Other signals keep their number: 15 gives "signal 15".
std::string SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return fmt::format("signal {}", signal);
    }
}

// Writes the text to a new report file in the directory's crash folder
// and to standard error; the file's path, or empty after a failure.
std::string WriteReportText(const std::string& text, const std::string& directory) {
    try {
        const std::string name = CrashReport::NewFileName();
        // An empty directory selects the default support directory.
        const fs::path root =
            directory.empty() ? fs::path(PlatformPaths::DefaultSupportDirectory()) : fs::path(directory);
        const fs::path folder = root / CrashReport::FolderName;
        fs::create_directories(folder);
        const std::string path = (folder / name).string();
        CrashReport::WriteTextFile(path, text);
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        return path;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Writing the crash report failed: %s\n", failure.what());
    } catch (...) {
        std::fputs("Writing the crash report failed.\n", stderr);
    }
    return {};
}

} // namespace

std::string CrashReport::BuildText(std::exception_ptr error) {
    std::string text = FactsText();
    // std::rethrow_exception requires a non-null pointer, so a missing error is handled here.
    if (error)
        AppendException(text, error, 0);
    else
        AppendIndented(text, 0, "Error: (none)");
    return text;
}

std::string CrashReport::BuildSignalText(int signal, const void* address, std::span<void* const> frames,
                                         const std::vector<std::string>& extra) {
    std::string text = FactsText();
    for (const std::string& line : extra) AppendIndented(text, 0, line);
    AppendIndented(
        text, 0,
        fmt::format("Error: fatal signal {} ({}) at address {}", signal, SignalName(signal), fmt::ptr(address)));
    AppendIndented(text, 0, "Stack trace:");
    if (frames.empty()) {
        AppendIndented(text, 1, "(none)");
        return text;
    }
    // The symbols come from the program's dynamic symbol table; addresses
    // without one still resolve offline against the build's debug data.
    char** symbols = ::backtrace_symbols(frames.data(), static_cast<int>(frames.size()));
    // Without symbols the raw address is printed instead. Frames are numbered from 0 in the order
    // given, so the first line starts with "#0".
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string where = symbols != nullptr ? std::string(symbols[i]) : fmt::format("{}", fmt::ptr(frames[i]));
        AppendIndented(text, 1, fmt::format("#{} {}", i, where));
    }
    // backtrace_symbols returns one allocated block that holds both the array and its strings, so
    // a single free releases it all. Each string was copied before this point, and freeing null
    // does nothing.
    std::free(symbols);
    return text;
}

std::string CrashReport::WriteFatalSignal(int signal, const void* address, std::span<void* const> frames,
                                          const std::string& directory, const std::vector<std::string>& extra) {
    // WriteReportText handles its own errors; this catch covers failures while the text is being
    // built.
    try {
        return WriteReportText(BuildSignalText(signal, address, frames, extra), directory);
    } catch (...) {
        std::fputs("Writing the crash report failed.\n", stderr);
    }
    return {};
}

std::string CrashReport::NewFileName() {
    std::array<unsigned char, 16> id{};
    std::size_t got = 0;
    while (got < id.size()) {
        // getrandom may be interrupted by a signal or return fewer bytes than asked, so the loop
        // continues from the bytes already received.
        const ssize_t n = ::getrandom(id.data() + got, id.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError("No random bytes for the crash report's name.", errno);
        }
        got += static_cast<std::size_t>(n);
    }
    std::string hex;
    // Two digits per byte keep leading zeros (10 becomes "0a"), so 16 bytes make exactly 32
    // digits. They tell apart reports made within the same second.
    for (unsigned char b : id) hex += fmt::format("{:02x}", b);
    return TimeText("crash-{:%Y%m%d-%H%M%S}-") + hex + ".txt";
}

void CrashReport::WriteTextFile(const std::string& path, std::string_view text) { WriteNewFileDurably(path, text); }

// Catches errors from BuildText, so a failure while describing one error does not raise another to
// the caller.
std::string CrashReport::Write(std::exception_ptr error, const std::string& directory) {
    try {
        return WriteReportText(BuildText(error), directory);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Writing the crash report failed: %s\n", failure.what());
    } catch (...) {
        std::fputs("Writing the crash report failed.\n", stderr);
    }
    return {};
}

} // namespace Veltor
