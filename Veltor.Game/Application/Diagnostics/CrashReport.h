#pragma once

// Turns an unhandled error into a text report: facts about the running
// engine, then the error and its nested errors, each level indented by two
// more spaces. The report goes to a new file
// <directory>/Crashes/crash-<yyyyMMdd-HHmmss>-<32 hex digits>.txt and to
// standard error. Writing never throws: a failure is reported on standard
// error instead. Any thrown object is accepted, not only std::exception.
// A fatal signal gets the same report, with the stack that took it.

#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CrashReport {
public:
    static constexpr std::string_view FolderName = "Crashes";
    static constexpr std::string_view NestedHeading = "--- caused by ---";

    // What the application layer knows about the running engine. A source
    // that gives nothing leaves its line out; one that throws costs only its
    // own line.
    struct Facts {
        std::function<std::optional<std::string>()> EngineVersion;
        // "<id> <version>" of the active content's manifest.
        std::function<std::optional<std::string>()> Content;
        // The current world's map.
        std::function<std::optional<std::string>()> Map;
    };
    // Installed once by the application layer; none by default.
    static void SetFacts(Facts facts);

    // The error currently being handled or a stored one; the support
    // directory when the directory is empty. Returns the file written, or
    // empty when writing failed.
    static std::string Write(std::exception_ptr error, const std::string& directory = {});
    static std::string BuildText(std::exception_ptr error);
    // The report of a fatal signal: the facts, the extra lines (where the
    // run's logs are, say), the signal with the faulting address, and the
    // stack of the thread that took it, one numbered frame a line. Written
    // as Write writes; best effort from a signal handler, which has nothing
    // safer to do before the process ends.
    static std::string WriteFatalSignal(int signal, const void* address, std::span<void* const> frames,
                                        const std::string& directory, const std::vector<std::string>& extra = {});
    static std::string BuildSignalText(int signal, const void* address, std::span<void* const> frames,
                                       const std::vector<std::string>& extra);
    // Creates the file new (an existing file is an error) and writes the
    // text through to the disk.
    static void WriteTextFile(const std::string& path, std::string_view text);
    // A new file name: prefix, time, separator, random identifier, extension.
    static std::string NewFileName();
};

} // namespace Veltor
