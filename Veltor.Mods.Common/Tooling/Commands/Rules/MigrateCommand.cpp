#include "Veltor.Mods.Common/Tooling/Commands/Rules/MigrateCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheNestedPackages.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Migration/MigrationFileSet.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/MigrationRuleRegistry.h"
#include "Veltor.Mods.Common/Migration/MigrationRunner.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

namespace {

namespace fs = std::filesystem;

// The map packages of the mod, all opened before the first is migrated.
std::vector<std::shared_ptr<WritableContentPackage>> ModMaps(ContentContext& content) {
    std::vector<std::shared_ptr<WritableContentPackage>> maps;
    auto* cache = dynamic_cast<MapCache*>(content.MapCache());
    if (cache == nullptr) return maps;
    MapCacheNestedPackages::Enumeration packages = cache->EnumerateNestedPackages(1).Begin();
    struct Closer {
        MapCacheNestedPackages::Enumeration& enumeration;
        ~Closer() { enumeration.Dispose(); }
    } closer{packages};
    while (packages.MoveNext()) maps.push_back(packages.Current());
    return maps;
}

// Line breaks and tabs in a name would break the record's lines.
std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = '?';
    return text;
}

// Where a package lies below the mod's root ("." for the root itself), so
// that a record made through one path to the mod (a link, a folder since
// moved or copied) is read the same through any other.
std::string RelativeToRoot(const ContentPackage& package, const fs::path& root) {
    std::error_code error;
    const fs::path at = fs::absolute(fs::path(package.Name()), error).lexically_normal();
    const fs::path relative = at.lexically_relative(root);
    return relative.empty() ? at.generic_string() : relative.generic_string();
}

// What an unfinished migration changed, kept in the mod's own package: the
// run's words on the first line, then for each file a rule writes, before
// its first write, the file's bytes as they were before the run, under the
// file's place below the mod's root ("<package>\t<file>\t<byte count>", a
// line break, the bytes, a line break; a count of "-" for a file that was
// not there). A rule that scales or offsets values must not see a file
// twice, and a rule that reads the merged definitions of several files must
// see them all at the same step: so the same words again first put every
// recorded file back as it was and then run from the start, and what they
// write equals what one clean run writes. The record is replaced whole at
// each change, so that a crash leaves the old or the new one; a run that
// ends well removes it. Without a writable mod package there is no record.
class ProgressRecord {
public:
    struct Before {
        std::string Package;
        std::string File;
        std::optional<std::vector<uint8_t>> Bytes;
    };

    ProgressRecord(ContentContext& content, std::string identity) : identity_(std::move(identity)) {
        ContentFileSystem* fileSystem = content.FileSystem();
        if (fileSystem == nullptr) return;
        std::shared_ptr<ContentPackage> package;
        const std::string name = fmt::format("{}{}{}", fileSystem->ContentId(), ContentFileSystem::PackageSeparator,
                                             MigrateCommand::ProgressFileName);
        if (!fileSystem->TryGetPackageContaining(name, package, fileName_)) return;
        package_ = std::dynamic_pointer_cast<WritableContentPackage>(package);
        if (package_ == nullptr) return;
        std::error_code error;
        root_ = fs::absolute(fs::path(package_->Name()), error).lexically_normal();
        std::unique_ptr<Stream> stream = package_->GetStream(fileName_);
        if (stream == nullptr) return;
        const std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
        Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // The words of an unfinished run of other words, if one is recorded.
    std::optional<std::string> OtherRun() const {
        if (!recordedIdentity_ || *recordedIdentity_ == identity_) return std::nullopt;
        return recordedIdentity_;
    }
    std::size_t Resumed() const noexcept { return before_.size(); }
    bool Exists() const noexcept { return recordedIdentity_.has_value(); }
    std::string Shown() const { return package_ == nullptr ? std::string() : package_->Name() + "/" + fileName_; }

    // Puts each recorded file back as it was before the run, through the
    // package (the mod's, or one of the maps of the run) that lies at its
    // recorded place. The record stays until the run ends well, so a stop
    // while this runs is mended by the next resume.
    void RestoreBefore(std::vector<std::shared_ptr<WritableContentPackage>> packages) const {
        packages.push_back(package_);
        for (const Before& before : before_) {
            WritableContentPackage* target = nullptr;
            for (const std::shared_ptr<WritableContentPackage>& package : packages)
                if (package != nullptr && RelativeToRoot(*package, root_) == before.Package) target = package.get();
            if (target == nullptr)
                throw ContentError(fmt::format("The unfinished migration recorded in {} changed {} of {}, which this "
                                               "run does not open: run it as it was run before, or delete that file.",
                                               Shown(), before.File, before.Package));
            if (before.Bytes)
                target->Update(before.File, *before.Bytes);
            else if (target->Contains(before.File))
                target->Delete(before.File);
        }
    }

    // Before the first write of the file in the run: its bytes as they are.
    void Writing(const MigrationFile& file) {
        if (package_ == nullptr) return;
        if (!recordedIdentity_ || *recordedIdentity_ != identity_) {
            recordedIdentity_ = identity_;
            before_.clear();
        }
        const std::string place = RelativeToRoot(*file.Package, root_);
        for (const Before& before : before_)
            if (before.Package == place && before.File == file.FileName) return;
        Before before{place, file.FileName, std::nullopt};
        if (std::unique_ptr<Stream> stored = file.Package->GetStream(file.FileName))
            before.Bytes = ReadAllBytes(std::move(stored));
        before_.push_back(std::move(before));
        Store();
    }

    void Remove() {
        if (package_ != nullptr && recordedIdentity_) package_->Delete(fileName_);
        recordedIdentity_.reset();
    }

private:
    void Parse(std::string_view text) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos) end = text.size();
        recordedIdentity_ = std::string(text.substr(0, end));
        std::size_t at = std::min(end + 1, text.size());
        while (at < text.size()) {
            const std::size_t lineEnd = text.find('\n', at);
            const std::string_view line =
                text.substr(at, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - at);
            const std::size_t first = line.find('\t');
            const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
            if (lineEnd == std::string_view::npos || second == std::string_view::npos) Damaged();
            Before before{std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1)),
                          std::nullopt};
            const std::string_view count = line.substr(second + 1);
            at = lineEnd + 1;
            if (count != "-") {
                std::size_t length = 0;
                const auto [stop, failure] = std::from_chars(count.data(), count.data() + count.size(), length);
                if (failure != std::errc() || stop != count.data() + count.size() || text.size() - at < length + 1 ||
                    text[at + length] != '\n')
                    Damaged();
                const auto* bytes = reinterpret_cast<const uint8_t*>(text.data() + at);
                before.Bytes = std::vector<uint8_t>(bytes, bytes + length);
                at += length + 1;
            }
            before_.push_back(std::move(before));
        }
    }

    [[noreturn]] void Damaged() const {
        throw ContentError(fmt::format("The record of an unfinished migration in {} cannot be read: put the package "
                                       "back from a copy made before that migration, or delete the record.",
                                       Shown()));
    }

    void Store() const {
        std::string text = identity_ + "\n";
        for (const Before& before : before_) {
            text += fmt::format("{}\t{}\t{}\n", Field(before.Package), Field(before.File),
                                before.Bytes ? std::to_string(before.Bytes->size()) : std::string("-"));
            if (before.Bytes) {
                text.append(reinterpret_cast<const char*>(before.Bytes->data()), before.Bytes->size());
                text += '\n';
            }
        }
        package_->Update(fileName_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    std::string identity_;
    std::shared_ptr<WritableContentPackage> package_;
    std::string fileName_;
    fs::path root_;
    std::optional<std::string> recordedIdentity_;
    std::vector<Before> before_;
};

} // namespace

bool MigrateCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::OneOrTwo(arguments);
}

int MigrateCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    ObjectCreator& creator = context.Creator();
    MigrationPathTable::FillShared(creator);
    const MigrationRuleRegistry& registry = MigrationRuleRegistry::Shared();
    const std::string& name = arguments[1];
    const std::optional<MigrationRuleRegistry::RuleList> rules = registry.FindByName(&creator, name, true);
    if (!rules.has_value()) {
        std::vector<std::string> tags;
        for (const std::optional<std::string>& tag : registry.GroupNames())
            if (tag) tags.push_back(*tag);
        context.WritePrintableLine(
            fmt::format("No migration rule or path is named '{}' (the paths: {}).", name, fmt::join(tags, ", ")));
        return 1;
    }

    ContentContext& content = context.Content();
    std::vector<std::shared_ptr<WritableContentPackage>> maps;
    const bool oneMap = arguments.size() == 3;
    if (oneMap) {
        std::shared_ptr<ContentPackage> package = RequireMapPackageAtPath(arguments[2], content.FileSystem());
        auto writable = std::dynamic_pointer_cast<WritableContentPackage>(package);
        if (writable == nullptr)
            throw ContentError(fmt::format("The map package at '{}' cannot be written.", arguments[2]));
        maps.push_back(std::move(writable));
    } else {
        maps = ModMaps(content);
    }

    std::vector<std::string> words;
    for (std::size_t i = 1; i < arguments.size(); ++i) words.push_back(Field(arguments[i]));
    ProgressRecord progress(content, fmt::format("{}", fmt::join(words, "\t")));
    if (std::optional<std::string> other = progress.OtherRun()) {
        std::replace(other->begin(), other->end(), '\t', ' ');
        context.WritePrintableLine(fmt::format(
            "An unfinished migration ({}) is recorded in {}: run it again to finish it, or delete that file.", *other,
            progress.Shown()));
        return 1;
    }
    if (progress.Exists()) {
        // Each file as it was before the first run, then the run from its
        // start: what it writes is what one clean run writes.
        progress.RestoreBefore(maps);
        context.WritePrintableLine(fmt::format("Resuming an unfinished migration: the {} files it changed are put "
                                               "back as they were, and it runs again from the start.",
                                               progress.Resumed()));
    }

    const MigrationRunner runner([&context](std::string_view line) { context.WriteLine(line); });
    MigrationRunner::ExternalNames external;
    int32_t written = 0;
    std::vector<std::string> writtenNow;
    MigrationRunner::SaveProgress save;
    save.Writing = [&](const MigrationFile& file, std::span<const uint8_t>) { progress.Writing(file); };
    save.Written = [&](const MigrationFile& file) { writtenNow.push_back(file.Package->Name() + "/" + file.FileName); };
    try {
        for (const std::shared_ptr<MigrationRule>& rule : *rules) {
            std::vector<std::string> messages;
            MigrationFileSet files;
            if (!oneMap) {
                std::vector<std::string> modMessages = runner.MigrateModContent(content, *rule, files, external);
                written += runner.SaveChangedFiles(files, save);
                messages.insert(messages.end(), modMessages.begin(), modMessages.end());
            }
            for (const std::shared_ptr<WritableContentPackage>& map : maps) {
                std::vector<std::string> mapMessages = runner.MigrateMapPackage(content, map, *rule, files, external);
                written += runner.SaveChangedFiles(files, save);
                messages.insert(messages.end(), mapMessages.begin(), mapMessages.end());
            }
            if (messages.empty()) continue;
            context.WritePrintableLine(fmt::format("{}: {}", rule->Name(), rule->Description()));
            // One line at a time, so that each is made printable on its own.
            const std::string text = MigrationNodeOps::FormatMigrationMessages(messages, 1, Bullet);
            for (std::size_t from = 0; from <= text.size();) {
                const std::size_t end = std::min(text.find('\n', from), text.size());
                context.WritePrintableLine(std::string_view(text).substr(from, end - from));
                from = end + 1;
            }
        }
    } catch (...) {
        // The files are changed for good: say which, and how to finish.
        if (writtenNow.empty()) {
            context.WritePrintableLine("The migration stopped before it wrote a file.");
        } else {
            context.WritePrintableLine(fmt::format("The migration stopped after writing {} files:", writtenNow.size()));
            for (const std::string& file : writtenNow) context.WritePrintableLine(fmt::format("{} {}", Bullet, file));
        }
        if (progress.Exists())
            context.WritePrintableLine(
                fmt::format("Run the same migration again to finish it: {} records what is done.", progress.Shown()));
        throw;
    }
    progress.Remove();
    for (const std::string& file : external) {
        // The mod's own files that maps name were migrated with the mod.
        if (!oneMap && file.find(ContentFileSystem::PackageSeparator) != std::string::npos &&
            !content.FileSystem()->IsForeignName(file))
            continue;
        context.WritePrintableLine(fmt::format("Left alone (not this {}'s file): {}", oneMap ? "map" : "mod", file));
    }
    context.WriteLine(fmt::format("{} rules ran; {} files written.", rules->size(), written));
    return 0;
}

} // namespace Veltor::Common
