#include "Veltor.Mods.Common/Tooling/Commands/Rules/MigrateCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheNestedPackages.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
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
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Veltor::Common {

namespace {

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

// What a migration wrote so far, kept in the mod's own package while the run
// is unfinished: the run's words on the first line, then one line for each
// file a rule writes ("<rule number> <package> <file> <digest of the new
// bytes>", tab-separated), recorded before the file is written. Rules that
// scale or offset values must not run twice over a file, so a run of the same
// words skips what the record lists: a line was written when a later rule's
// write of that file followed it, and a file's last line was when the file
// holds those bytes, which tells a write cut short by a crash from one that
// was done. A run that ends well removes the record. Without a writable mod
// package there is no record.
class ProgressRecord {
public:
    ProgressRecord(ContentContext& content, std::string identity) : identity_(std::move(identity)) {
        ContentFileSystem* fileSystem = content.FileSystem();
        if (fileSystem == nullptr) return;
        std::shared_ptr<ContentPackage> package;
        const std::string name = fmt::format("{}{}{}", fileSystem->ContentId(), ContentFileSystem::PackageSeparator,
                                             MigrateCommand::ProgressFileName);
        if (!fileSystem->TryGetPackageContaining(name, package, fileName_)) return;
        package_ = std::dynamic_pointer_cast<WritableContentPackage>(package);
        if (package_ == nullptr) return;
        std::unique_ptr<Stream> stream = package_->GetStream(fileName_);
        if (stream == nullptr) return;
        const std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
        const std::string text(bytes.begin(), bytes.end());
        std::size_t from = 0;
        bool first = true;
        while (from < text.size()) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            std::string line = text.substr(from, end - from);
            from = end + 1;
            if (first) {
                recordedIdentity_ = std::move(line);
                first = false;
            } else if (!line.empty()) {
                lines_.push_back(std::move(line));
            }
        }
        if (recordedIdentity_ != identity_) return;
        for (const std::string& line : lines_) {
            const std::size_t cut = line.rfind('\t');
            if (cut == std::string::npos) continue;
            const std::string step = line.substr(0, cut);
            const std::size_t fileAt = step.find('\t');
            // A step that a later rule's write of the file followed is done
            // for certain (a failed write ends a run; only the same step
            // comes again after one); the file's last step is checked
            // against the stored bytes when the run comes to it.
            if (auto last = lastOfFile_.find(step.substr(fileAt + 1));
                last != lastOfFile_.end() && last->second.first != step)
                done_.insert(last->second.first);
            lastOfFile_[step.substr(fileAt + 1)] = {step, line.substr(cut + 1)};
        }
    }

    // The words of an unfinished run of other words, if one is recorded.
    std::optional<std::string> OtherRun() const {
        if (!recordedIdentity_ || *recordedIdentity_ == identity_) return std::nullopt;
        return recordedIdentity_;
    }
    std::size_t Resumed() const noexcept { return lines_.size(); }
    bool Exists() const noexcept { return recordedIdentity_.has_value(); }
    std::string Shown() const { return package_ == nullptr ? std::string() : package_->Name() + "/" + fileName_; }

    bool Contains(std::size_t rule, const MigrationFile& file) const {
        const std::string step = Step(rule, file);
        if (done_.contains(step)) return true;
        const auto last = lastOfFile_.find(FileOf(file));
        if (last == lastOfFile_.end() || last->second.first != step) return false;
        std::unique_ptr<Stream> stored = file.Package->GetStream(file.FileName);
        return stored != nullptr && HashHexOfBytes(ReadAllBytes(std::move(stored))) == last->second.second;
    }

    // Recorded before the bytes are stored.
    void Add(std::size_t rule, const MigrationFile& file, std::span<const uint8_t> bytes) {
        if (package_ == nullptr) return;
        if (!recordedIdentity_ || *recordedIdentity_ != identity_) {
            recordedIdentity_ = identity_;
            lines_.clear();
        }
        lines_.push_back(fmt::format("{}\t{}", Step(rule, file), HashHexOfBytes(bytes)));
        std::string text = identity_ + "\n";
        for (const std::string& entry : lines_) text += entry + "\n";
        package_->Update(fileName_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    void Remove() {
        if (package_ != nullptr && recordedIdentity_) package_->Delete(fileName_);
        recordedIdentity_.reset();
    }

private:
    static std::string FileOf(const MigrationFile& file) {
        return fmt::format("{}\t{}", Field(file.Package->Name()), Field(file.FileName));
    }
    static std::string Step(std::size_t rule, const MigrationFile& file) {
        return fmt::format("{}\t{}", rule, FileOf(file));
    }

    std::string identity_;
    std::shared_ptr<WritableContentPackage> package_;
    std::string fileName_;
    std::optional<std::string> recordedIdentity_;
    std::vector<std::string> lines_;
    // The steps (rule, package, file) done for certain.
    std::set<std::string> done_;
    // Each file's last recorded step and the digest of the bytes it wrote.
    std::map<std::string, std::pair<std::string, std::string>> lastOfFile_;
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
    if (progress.Resumed() > 0)
        context.WritePrintableLine(
            fmt::format("Resuming an unfinished migration ({} writes recorded): what it wrote is not written again.",
                        progress.Resumed()));

    const MigrationRunner runner([&context](std::string_view line) { context.WriteLine(line); });
    MigrationRunner::ExternalNames external;
    int32_t written = 0;
    std::size_t ruleNumber = 0;
    std::vector<std::string> writtenNow;
    MigrationRunner::SaveProgress save;
    save.AlreadyWritten = [&](const MigrationFile& file) { return progress.Contains(ruleNumber, file); };
    save.Writing = [&](const MigrationFile& file, std::span<const uint8_t> bytes) {
        progress.Add(ruleNumber, file, bytes);
    };
    save.Written = [&](const MigrationFile& file) { writtenNow.push_back(file.Package->Name() + "/" + file.FileName); };
    try {
        for (const std::shared_ptr<MigrationRule>& rule : *rules) {
            ++ruleNumber;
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
