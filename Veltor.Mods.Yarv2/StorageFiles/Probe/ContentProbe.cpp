#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ContentProbe.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/NoFollowFileOpener.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/DiagnosticText.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ReservedFileRecord.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace Veltor::Yarv2 {

namespace {

namespace fs = std::filesystem;

bool IsExistingContentDirectory(std::string_view directory) {
    if (directory.empty()) return false;
    std::error_code error;
    return fs::is_directory(fs::path(directory), error);
}

// Whether anything at all lies at the path, a link or a FIFO included.
bool SomethingLiesAtPath(const std::string& path) {
    struct stat native {};
    return ::lstat(path.c_str(), &native) == 0;
}

std::string JoinContentPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

// A reserved name: its table spelling and its category; nothing for any
// other name, a category-4 name among them.
std::optional<std::pair<std::string, ItemKind>> ReservedContentName(std::string_view name) {
    FileNameClass known = ClassifyFileName(name);
    if (!known.Known || known.Kind == ItemKind::Item4 || !known.CanonicalName) return std::nullopt;
    return std::make_pair(std::move(*known.CanonicalName), known.Kind);
}

bool IsCategoryFourName(std::string_view name) {
    const FileNameClass known = ClassifyFileName(name);
    return known.Known && known.Kind == ItemKind::Item4;
}

bool ContainsAllNames(const ContentProbe::NameSet& set, std::span<const std::string_view> names) {
    return std::all_of(names.begin(), names.end(), [&](std::string_view name) { return set.contains(name); });
}

void ReportContentResult(std::string_view what, const StorageResult& result) {
    const std::string category = result.Value() ? fmt::format("{}", static_cast<int32_t>(*result.Value())) : "none";
    WriteContentDiagnostic(fmt::format("{}: category {}, subject '{}', kind {} ({}), code {} ({}).", what, category,
                                       result.Subject().value_or(""), static_cast<int32_t>(result.Kind()),
                                       NameOf(result.Kind()), static_cast<int32_t>(result.Code()),
                                       NameOf(result.Code())));
}

const ContentProbe::NameSet& ProbeGroupNames() {
    static const ContentProbe::NameSet names = [] {
        ContentProbe::NameSet made;
        for (std::string_view name : ContentProbe::FirstGroup) made.emplace(name);
        for (std::string_view name : ContentProbe::SecondGroup) made.emplace(name);
        return made;
    }();
    return names;
}

} // namespace

bool ContentProbe::NameOrder::operator()(std::string_view a, std::string_view b) const {
    return FoldCaseInvariant(a) < FoldCaseInvariant(b);
}

ContentProbe::ContentProbe() : ContentProbe(std::make_shared<const NoFollowFileOpener>()) {}

ContentProbe::ContentProbe(std::shared_ptr<const IReadOpener> opener)
    : ContentProbe(std::move(opener), ContentDescriptor::ProductionTable()) {}

ContentProbe::ContentProbe(std::shared_ptr<const IReadOpener> opener,
                           std::shared_ptr<const ContentDescriptor::Table> knownContents)
    : opener_(std::move(opener)), knownContents_(std::move(knownContents)) {
    if (!opener_) throw ArgumentNullError("opener");
    if (!knownContents_) throw ArgumentNullError("knownContents");
}

std::unique_ptr<Stream> ContentProbe::TryOpen(const std::string& path, std::string_view shownName,
                                              bool& refused) const {
    refused = false;
    try {
        std::unique_ptr<Stream> stream = opener_->OpenRead(path);
        if (!stream) refused = SomethingLiesAtPath(path);
        return stream;
    } catch (const IoError& error) {
        WriteContentDiagnostic(fmt::format("The content file '{}' cannot be read: {}", shownName, error.what()));
        refused = true;
        return nullptr;
    }
}

EntryListState ContentProbe::ProbeDirectory(std::string_view directory) const {
    NameSet present;
    if (IsExistingContentDirectory(directory)) {
        std::error_code error;
        for (fs::directory_iterator it(fs::path(directory), error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            // Only the two groups' names decide the answer; no other file is
            // opened.
            if (!ProbeGroupNames().contains(name)) continue;
            bool refused = false;
            const std::unique_ptr<Stream> stream = TryOpen(it->path().string(), name, refused);
            if (stream && stream->Length() > 0) present.insert(name);
        }
        if (error) {
            WriteContentDiagnostic(fmt::format("The content directory cannot be listed: {}", error.message()));
            present.clear();
        }
    }
    const bool first = ContainsAllNames(present, FirstGroup);
    const bool second = ContainsAllNames(present, SecondGroup);
    return EntryListState(first ? 2 : 0, second ? 2 : 0, first ? 2 : 0, 0, MissingNames(present, FirstGroup),
                          MissingNames(present, SecondGroup), std::vector<std::string>{});
}

EntryListState ContentProbe::VerifyDirectory(std::string_view directory) const {
    std::vector<std::string> paths;
    if (IsExistingContentDirectory(directory)) {
        std::error_code error;
        // Links are listed as files and never followed into: the opener
        // refuses them, and a reserved name on one is reported.
        for (fs::recursive_directory_iterator it(fs::path(directory), fs::directory_options::none, error), end;
             !error && it != end; it.increment(error)) {
            std::error_code typeError;
            if (it->symlink_status(typeError).type() != fs::file_type::directory) paths.push_back(it->path().string());
        }
        if (error) WriteContentDiagnostic(fmt::format("The content directory cannot be listed: {}", error.message()));
        std::sort(paths.begin(), paths.end(),
                  [](const std::string& a, const std::string& b) { return CompareEncodedOrdinal(a, b) < 0; });
    }
    return VerifyFiles(paths);
}

EntryListState ContentProbe::VerifyFiles(const std::optional<std::vector<std::string>>& paths) const {
    if (!paths) throw ArgumentNullError("paths");
    std::vector<std::string> files;
    for (const std::string& path : *paths)
        if (!path.empty()) files.push_back(path);
    const bool categoryFour = std::any_of(files.begin(), files.end(), [](const std::string& path) {
        return IsCategoryFourName(FileNameAfterLastSlash(path));
    });

    const Deadline deadline = Deadline::Start(Clock(), ContentDescriptor::TimeLimit);
    std::vector<uint8_t> buffer(BlockSize);
    IncrementalDigest contentDigest;
    NameSet read;
    std::set<int32_t> marked;
    for (const std::string& path : files) {
        const auto reserved = ReservedContentName(FileNameAfterLastSlash(path));
        if (!reserved) continue;
        const auto& [canonical, category] = *reserved;
        const auto categoryNumber = static_cast<int32_t>(category);
        if (read.contains(canonical)) {
            WriteContentDiagnostic(
                fmt::format("The content file '{}' is there twice; the second one is not read.", canonical));
            marked.insert(categoryNumber);
            continue;
        }
        bool refused = false;
        const std::unique_ptr<Stream> stream = TryOpen(path, canonical, refused);
        if (!stream) {
            if (refused) {
                WriteContentDiagnostic(
                    fmt::format("The content file '{}' is not a regular file that can be read.", canonical));
                marked.insert(categoryNumber);
            }
            continue;
        }
        const int64_t length = stream->Length();
        if (length < 0 || length > ReservedFileRecord::MaximumLength) {
            WriteContentDiagnostic(fmt::format("The content file '{}' is too large to be checked.", canonical));
            marked.insert(categoryNumber);
            continue;
        }
        const std::string digest = ComputeDigest(*stream, Clock().get(), deadline, buffer);
        contentDigest.Append(ReservedFileRecord(canonical, category, length, digest).Bytes());
        read.insert(canonical);
    }

    const ContentDescriptor descriptor(knownContents_, Clock());
    const auto outcome = descriptor.Check(contentDigest.HexSoFar(), deadline, nullptr);
    if (!outcome.Succeeded()) {
        ReportContentResult("The content set was not accepted", outcome.Error());
        return Evaluate(read, marked, categoryFour);
    }
    const std::shared_ptr<ContentBundle>& bundle = outcome.Value();
    for (const auto& [category, failure] : bundle->Failures())
        ReportContentResult("The content set has a fault", failure);
    int32_t first = PresenceOf(bundle->TryGet(ItemKind::Item0));
    int32_t second = PresenceOf(bundle->TryGet(ItemKind::Item2));
    const int32_t fourth = categoryFour ? 2 : PresenceOf(bundle->TryGet(ItemKind::Item4));
    bundle->Dispose();
    if (marked.contains(0)) first = 1;
    if (marked.contains(2)) second = 1;
    return BuildReport(first, second, first, fourth, read);
}

ValueOutcome<std::shared_ptr<ContentBundle>>
ContentProbe::HashReservedFiles(std::string_view directory, const CancellationSource* cancellation) const {
    if (!IsExistingContentDirectory(directory))
        return StorageResult::Fail<std::shared_ptr<ContentBundle>>(ResultKind::Entry17, ItemKind::Item0,
                                                                   std::string(FirstGroup[0]), ResultCode::NotPresent);
    const Deadline deadline = Deadline::Start(Clock(), ContentDescriptor::TimeLimit);
    auto names = WellKnownEntryName::All();
    std::sort(names.begin(), names.end(), [](const WellKnownEntryName& a, const WellKnownEntryName& b) {
        return CompareEncodedOrdinal(a.Name, b.Name) < 0;
    });
    std::vector<uint8_t> buffer(BlockSize);
    IncrementalDigest contentDigest;
    for (const WellKnownEntryName& entry : names) {
        const std::unique_ptr<Stream> stream = opener_->OpenRead(JoinContentPath(directory, entry.Name));
        if (!stream) continue;
        const int64_t length = stream->Length();
        if (length < 1 || length > ReservedFileRecord::MaximumLength)
            throw InvalidDataError(
                fmt::format("The content file '{}' is empty or larger than 2 GiB ({} bytes).", entry.Name, length));
        const std::string digest = ComputeDigest(*stream, Clock().get(), deadline, buffer);
        const ReservedFileRecord record(std::string(entry.Name), static_cast<ItemKind>(entry.Category), length, digest);
        contentDigest.Append(record.Bytes());
    }
    const ContentDescriptor descriptor(knownContents_, Clock());
    return descriptor.Check(contentDigest.HexSoFar(), deadline, cancellation);
}

std::vector<std::string> ContentProbe::MissingNames(const NameSet& set, std::span<const std::string_view> names) {
    std::vector<std::string> missing;
    for (std::string_view name : names)
        if (!set.contains(name)) missing.emplace_back(name);
    return missing;
}

int32_t ContentProbe::PresenceOf(const StatusTriple* status) {
    if (status == nullptr) throw NullReferenceError("A presence needs a status.");
    switch (status->State()) {
    case EntryState::State0: return 0;
    case EntryState::State3: return 2;
    default: return 1;
    }
}

EntryListState ContentProbe::Evaluate(const NameSet& seen, const std::set<int32_t>& marked, bool categoryFourSeen) {
    const int32_t first = ContainsAllNames(seen, FirstGroup) || marked.contains(0) ? 1 : 0;
    const int32_t second = ContainsAllNames(seen, SecondGroup) || marked.contains(2) ? 1 : 0;
    return BuildReport(first, second, first, categoryFourSeen ? 2 : 0, seen);
}

EntryListState ContentProbe::BuildReport(int32_t first, int32_t second, int32_t third, int32_t fourth,
                                         const NameSet& seen) {
    std::vector<std::string> thirdMissing;
    if (third != 2) thirdMissing.assign(ThirdGroup.begin(), ThirdGroup.end());
    return EntryListState(first, second, third, fourth, MissingNames(seen, FirstGroup), MissingNames(seen, SecondGroup),
                          thirdMissing);
}

std::string ContentProbe::ComputeDigest(Stream& stream, const StorageClock* clock, const Deadline& deadline) {
    std::vector<uint8_t> buffer(BlockSize);
    return ComputeDigest(stream, clock, deadline, buffer);
}

std::string ContentProbe::ComputeDigest(Stream& stream, const StorageClock* clock, const Deadline& deadline,
                                        std::span<uint8_t> buffer) {
    if (buffer.empty()) throw ArgumentError("The read buffer is empty.", "buffer");
    IncrementalDigest digest;
    while (true) {
        deadline.ThrowIfExpired(clock);
        const int32_t count = stream.Read(buffer);
        if (count <= 0) break;
        digest.Append(buffer.first(static_cast<std::size_t>(count)));
    }
    return digest.HexSoFar();
}

} // namespace Veltor::Yarv2
