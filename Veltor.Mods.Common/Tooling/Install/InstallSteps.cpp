/*
 * Holds the path rules and the writing steps that the install actions share. An action first turns
 * the description's text into checked paths with the Resolve functions and SourceInFolder, which
 * throw on a refused path, and then takes each target through SkipInstalled, LogExtract and
 * ListAndWrite. Sources are judged by their text alone, while targets are also checked for links
 * on the way to them. Sources named by a directory token may lie in several platform directories,
 * but targets only below the install roots.
 */
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"

#include "Veltor.Game/Content/Manifest/MapFolderPath.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallTargetFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace Veltor::Common {

namespace fs = std::filesystem;

namespace {

// Resolves dots as text, without following links, and keeps a trailing slash, which ResolveTarget
// relies on to refuse a folder.
fs::path AbsoluteNormal(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

// Lexical containment, for sources: a source folder may legitimately hold
// links (a game library's install), so only the written path is judged.
bool LexicallyInside(const fs::path& path, const fs::path& root) {
    const fs::path base = AbsoluteNormal(root);
    const fs::path relative = AbsoluteNormal(path).lexically_relative(base);
    // Compares whole path parts, not characters: against /src, the path /src/a gives a and is
    // inside, while /src2/a gives ../src2/a and is not. The root itself gives a single dot and
    // counts as inside. An empty result means that no relative path exists.
    return !relative.empty() && *relative.begin() != "..";
}

// Whether a folder between the target and the root containing it is a
// symbolic link (the root itself and what lies above it may be).
bool LinkBelowRoot(const fs::path& target, const fs::path& root) {
    std::error_code error;
    for (fs::path folder = target.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        const fs::file_status status = fs::symlink_status(folder, error);
        // A folder that is not made yet cannot be judged, so the walk goes on to its parent.
        if (error || !fs::exists(status)) continue;
        // Comes before the link test, so that a root which is itself a link ends the walk instead
        // of counting as a link below it.
        if (fs::equivalent(folder, root, error)) return false;
        if (fs::is_symlink(status)) return true;
    }
    return false;
}

// Being noreturn, it can stand as the last statement of the resolvers, which then need no return
// value there.
[[noreturn]] void RefusePath(std::string_view what, std::string_view where, std::string_view path) {
    throw ContentError(fmt::format("The install {} of {} leaves its bounds: {}", what, where, path));
}

// A path the description builds must be one the file system can name: no
// folder or file name longer than NAME_MAX bytes, and the whole shorter than
// PATH_MAX. The system would refuse it only once the first folders exist.
void CheckPathLength(std::string_view what, std::string_view where, const fs::path& path) {
    constexpr std::size_t NameMax = 255;
    constexpr std::size_t PathMax = 4096;
    const std::string whole = path.string();
    // PATH_MAX counts the terminating null, hence >=: 4095 bytes pass and 4096 do not. NAME_MAX
    // does not count it, so the test below uses > and a name of 255 bytes passes. Both limits are
    // in bytes, so a letter outside ASCII counts more than once in UTF-8.
    if (whole.size() >= PathMax)
        throw ContentError(fmt::format("The install {} of {} is {} bytes long, longer than a path may be: {}", what,
                                       where, whole.size(), whole));
    for (const fs::path& part : path) {
        const std::string name = part.string();
        if (name.size() > NameMax)
            throw ContentError(fmt::format("The install {} of {} holds a name of {} bytes, longer than a file name "
                                           "may be: {}",
                                           what, where, name.size(), name));
    }
}

} // namespace

std::vector<fs::path> InstallSteps::InstallRoots() { return {fs::path(PlatformPaths::DefaultSupportDirectory())}; }

std::vector<fs::path> InstallSteps::PlatformDirectories() {
    std::vector<fs::path> directories;
    for (int32_t kind : {PlatformPaths::SystemDirectoryKind, PlatformPaths::UserDirectoryKind,
                         PlatformPaths::OlderUserDirectoryKind, PlatformPaths::SupportDirectoryKind})
        directories.emplace_back(PlatformPaths::GetDirectory(kind));
    directories.emplace_back(PlatformPaths::EngineDirectory());
    directories.emplace_back(PlatformPaths::BinaryDirectory());
    return directories;
}

fs::path InstallSteps::ResolveSource(const TextNode& action, std::string_view sourceRoot) {
    const std::string_view value = action.Value().View();
    // Needed before value.front(), which is undefined on an empty view.
    if (value.empty()) throw ContentError("An install action names no source.");
    if (MapFolderPath::HasParentSegment(value)) RefusePath("source", "the action", value);
    // A value starting with this sign does not depend on sourceRoot. Its resolved path must lie in
    // one of the platform directories, and the first that contains it settles the matter.
    if (value.front() == '^') {
        const fs::path resolved = AbsoluteNormal(ResolveDirectoryTokens(value));
        for (const fs::path& directory : PlatformDirectories())
            if (LexicallyInside(resolved, directory)) return resolved;
        RefusePath("source", "the action", value);
    }
    // An absolute value replaces sourceRoot in the join, so it passes only if it leads back under
    // the root.
    const fs::path joined = (fs::path(sourceRoot) / fs::path(value)).lexically_normal();
    if (!LexicallyInside(joined, sourceRoot) && AbsoluteNormal(joined) != AbsoluteNormal(sourceRoot))
        RefusePath("source", "the action", value);
    return joined;
}

fs::path InstallSteps::SourceInFolder(const fs::path& folder, std::string_view name, std::string_view sourceRoot,
                                      const TextEntry& entry) {
    // An empty name would join to the folder itself, which passes the containment test below.
    if (name.empty()) throw ContentError(fmt::format("The install entry {} names no source file.", entry.ToString()));
    const fs::path joined = (folder / fs::path(name)).lexically_normal();
    if (MapFolderPath::HasParentSegment(name) || !LexicallyInside(joined, sourceRoot))
        RefusePath("source", entry.ToString(), name);
    CheckPathLength("source", entry.ToString(), joined);
    return joined;
}

fs::path InstallSteps::ResolveTarget(const TextEntry& entry) {
    const std::string_view key = entry.Key().View();
    if (key.empty() || MapFolderPath::HasParentSegment(key)) RefusePath("target", entry.ToString(), key);
    const fs::path target = AbsoluteNormal(ResolveDirectoryTokens(key));
    // A key ending in a slash has no file name and would name a folder.
    if (!target.has_filename()) RefusePath("target", entry.ToString(), key);
    CheckPathLength("target", entry.ToString(), target);
    for (const fs::path& root : InstallRoots()) {
        // Both containment tests can hold only if target and root are the same place, so the
        // swapped one keeps the root itself from being a target.
        if (MapFolderPath::IsInside(target, root) && !MapFolderPath::IsInside(root, target) &&
            !LinkBelowRoot(target, root))
            return target;
    }
    RefusePath("target", entry.ToString(), key);
}

std::vector<InstallSteps::Target> InstallSteps::ResolveTargets(const TextNode& node) {
    std::vector<Target> targets;
    for (const TextEntry& entry : node.Children()) {
        if (!entry.Key()) continue;
        // The target keeps a pointer to its entry, so the node must outlive the returned list. One
        // refused entry throws and no list is returned.
        targets.push_back({&entry, ResolveTarget(entry)});
    }
    return targets;
}

bool InstallSteps::SkipInstalled(const fs::path& target) {
    std::error_code error;
    // Asks about the link and not what it points to, so a link whose destination is missing still
    // counts as installed and is left alone.
    if (!fs::exists(fs::symlink_status(target, error))) return false;
    WriteLogLine(LogChannel, fmt::format("{}{}", SkipText, target.string()));
    return true;
}

void InstallSteps::LogExtract(std::string_view source, const fs::path& target) {
    WriteLogLine(LogChannel, fmt::format("{}{}{}{}", ExtractText, source, ExtractTargetText, target.string()));
}

void InstallSteps::ListAndWrite(std::vector<std::string>& installedFiles, const fs::path& target,
                                const std::function<void(Stream&)>& produce) {
    // Listed before anything is made, so after a failure the list also names the target that was
    // being written.
    installedFiles.push_back(target.string());
    // A file where a folder of the path should be (an earlier target of
    // the same description, say) is the install's failure, not the
    // program's.
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error)
        throw IoError(fmt::format("Cannot make the folder {} for the installed file {}: {}",
                                  target.parent_path().string(), target.string(), error.message()),
                      error.value());
    InstallTargetFile file(target);
    produce(file.Output());
    // Reached only if produce returns; an exception from it leaves the file uncommitted.
    file.Commit();
}

std::function<void(int32_t)> InstallSteps::PercentMessages(const MessageCallback& messages, const fs::path& target) {
    // An empty function tells the extractor that nobody listens, so callers must test it before
    // calling.
    if (!messages) return {};
    return PercentProgress{target.filename().string(), messages, nullptr};
}

void InstallSteps::ExtractEachByName(std::span<const Target> targets, const fs::path& source,
                                     std::vector<std::string>& installedFiles, const MessageCallback& messages,
                                     const ByName& extract) {
    for (const Target& target : targets) {
        if (SkipInstalled(target.Path)) continue;
        LogExtract(source.string(), target.Path);
        ListAndWrite(installedFiles, target.Path, [&](Stream& output) {
            // The percent callback is made anew for this target, because it carries the target's
            // file name.
            extract(target.Entry->Node().Value().View(), output, PercentMessages(messages, target.Path));
        });
    }
}

} // namespace Veltor::Common
