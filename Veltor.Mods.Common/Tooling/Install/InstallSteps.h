#pragma once

// The steps every install action takes for its targets, and the checks
// that keep a downloaded install description inside its bounds.
//
// Targets: a key's directory token is expanded, the path made absolute and
// normalised; it must lie inside an install root (the support directory,
// where the engine keeps installed content), be written without "..", and
// have no symbolic link among its folders below the root. Sources: an
// action value starting with '^' must resolve inside one of the platform
// directories, any other value (and a name inside a source folder) must
// stay inside the source root. A refused path raises ContentError naming
// the entry, before the action writes anything.

#include "Veltor.Game/Support/Streams/StreamCopy.h"
#include "Veltor.Mods.Common/Tooling/ExtractionProgress.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class Stream;
class TextEntry;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class InstallSteps {
public:
    using MessageCallback = ExtractionProgress::MessageCallback;

    static constexpr std::string_view LogChannel = "install";
    static constexpr std::string_view SkipText = "Skipping installed file ";
    static constexpr std::string_view ExtractText = "Extracting ";
    static constexpr std::string_view ExtractTargetText = " to ";
    // The most a decompressor may produce for one target.
    static constexpr int64_t MaxExtractedBytes = int64_t{1} << 32;

    // Where targets may be written.
    static std::vector<std::filesystem::path> InstallRoots();
    // Where a '^' source may lie.
    static std::vector<std::filesystem::path> PlatformDirectories();

    // The source an action value names ('^' resolved through the platform
    // directories, anything else joined to the root). ContentError for a
    // missing value or one that leaves its bounds.
    static std::filesystem::path ResolveSource(const TextNode& action, std::string_view sourceRoot);
    // The file `name` inside the source folder; ContentError naming `entry`
    // when it leaves the source root.
    static std::filesystem::path SourceInFolder(const std::filesystem::path& folder, std::string_view name,
                                                std::string_view sourceRoot, const TextEntry& entry);
    // ContentError naming the entry for a target outside the install roots.
    static std::filesystem::path ResolveTarget(const TextEntry& entry);
    // The target entries of a node (keyed children, in order) with their
    // resolved paths; every one is checked before the first is returned.
    struct Target {
        const TextEntry* Entry = nullptr;
        std::filesystem::path Path;
    };
    static std::vector<Target> ResolveTargets(const TextNode& node);

    // True, with the skip line logged, when something already exists at
    // the target (a dangling link included).
    static bool SkipInstalled(const std::filesystem::path& target);
    static void LogExtract(std::string_view source, const std::filesystem::path& target);
    // Records the target in the installed files, then creates its folders
    // and writes it through InstallTargetFile: `produce` fills the stream,
    // and the target appears only when it returned.
    static void ListAndWrite(std::vector<std::string>& installedFiles, const std::filesystem::path& target,
                             const std::function<void(Stream&)>& produce);

    // The progress of a copy of known size: below ReportedLength one
    // message now and no callback; from there on no message now and a
    // callback that reports the percentage. Nothing without a callback.
    template <class Progress, class Length>
    static StreamCopy::Progress SizedProgress(const MessageCallback& messages, std::string_view startKey,
                                              const std::filesystem::path& target, Length size) {
        if (!messages) return {};
        const std::string fileName = target.filename().string();
        if (static_cast<int64_t>(size) < ExtractionProgress::ReportedLength) {
            ExtractionProgress::ReportStart(messages, nullptr, startKey, fileName);
            return {};
        }
        return Progress{fileName, size, messages, nullptr};
    }
    // The cabinet readers' percentage as a message.
    static std::function<void(int32_t)> PercentMessages(const MessageCallback& messages,
                                                        const std::filesystem::path& target);

    // Extracts each target that is not installed yet by its value (an entry
    // name of the source), through a reader that reports a percentage.
    using ByName = std::function<void(std::string_view name, Stream& output, const std::function<void(int32_t)>&)>;
    static void ExtractEachByName(std::span<const Target> targets, const std::filesystem::path& source,
                                  std::vector<std::string>& installedFiles, const MessageCallback& messages,
                                  const ByName& extract);
};

} // namespace Veltor::Common
