#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentList.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <algorithm>
#include <map>
#include <set>

namespace Veltor::Yarv2 {

namespace {

constexpr const char* ContentsMessage = "A content list needs its contents, none of them absent.";

} // namespace

std::shared_ptr<const ContentList> ContentList::Create(std::shared_ptr<const FileEntryList> files,
                                                       const std::optional<Contents>& contents, int64_t totalSize) {
    if (!files) throw ArgumentNullError("files", "A content list needs its files.");
    if (!contents) throw ArgumentError(ContentsMessage, "contents");
    if (totalSize < 0) throw ArgumentOutOfRangeError("totalSize", "A content list's total cannot be negative.");
    Contents sorted = *contents;
    if (std::any_of(sorted.begin(), sorted.end(), [](const auto& item) { return !item; }))
        throw ArgumentError(ContentsMessage, "contents");
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->Key() < b->Key(); });
    int64_t sum = 0;
    for (const auto& item : sorted) sum = CheckedAdd(sum, item->Size());
    if (sum != totalSize) throw ArgumentError("A content list's contents do not sum to its total.", "totalSize");
    return std::shared_ptr<const ContentList>(new ContentList(std::move(files), std::move(sorted), totalSize));
}

ContentList::Outcome ContentList::FromEntries(std::shared_ptr<const FileEntryList> files,
                                              const std::optional<Contents>& contents) {
    if (!files) throw ArgumentNullError("files", "A content list needs its files.");
    if (!contents) throw ArgumentError(ContentsMessage, "contents");
    std::map<KeyedValue, const FileEntry*> filesByKey;
    for (const auto& file : files->EntryList()) filesByKey.emplace(file->Key(), file.get());
    std::map<KeyedValue, std::shared_ptr<const ContentEntry>> accepted;
    std::set<std::string> paths;
    for (const auto& item : *contents) {
        if (!item) throw ArgumentError(ContentsMessage, "contents");
        const auto file = filesByKey.find(item->Key());
        if (file == filesByKey.end() || accepted.contains(item->Key()))
            return Fail(ResultKind::SequenceOrder, std::nullopt, item->Name(), ResultCode::None);
        const FileEntry& entry = *file->second;
        if (!paths.insert(std::string(item->Path().Text())).second)
            return Fail(ResultKind::Duplicate, entry.Category(), item->Name(), ResultCode::None);
        if (item->Name() != entry.Name())
            return Fail(ResultKind::SequenceOrder, entry.Category(), entry.Name(), ResultCode::None);
        if (entry.Size() && *entry.Size() != item->Size())
            return Fail(ResultKind::SequenceOrder, entry.Category(), entry.Name(), ResultCode::SizeMismatch);
        if (item->Size() > FileEntryList::MaxEntrySize)
            return Fail(ResultKind::SequenceLimit, entry.Category(), entry.Name(), ResultCode::None);
        accepted.emplace(item->Key(), item);
    }
    if (accepted.size() != files->EntryList().size())
        return Fail(ResultKind::SequenceOrder, std::nullopt, std::nullopt, ResultCode::None);

    Contents kept;
    std::set<std::string> digests;
    std::map<std::string, const ContentEntry*> reserved;
    for (const auto& file : files->EntryList()) {
        const std::shared_ptr<const ContentEntry>& item = accepted.at(file->Key());
        if (file->Category() == ItemKind::Item4) {
            if (digests.insert(item->Digest()).second) kept.push_back(item);
            continue;
        }
        const auto [found, added] = reserved.emplace(FoldCaseInvariant(file->Name()), item.get());
        if (added) {
            kept.push_back(item);
        } else if (found->second->Digest() != item->Digest()) {
            return Fail(ResultKind::Duplicate, file->Category(), file->Name(), ResultCode::DigestMismatch);
        }
    }
    int64_t sum = 0;
    for (const auto& item : kept)
        if (__builtin_add_overflow(sum, item->Size(), &sum))
            return Fail(ResultKind::SequenceLimit, std::nullopt, std::nullopt, ResultCode::Code12);
    if (sum > FileEntryList::MaxTotalSize)
        return Fail(ResultKind::SequenceLimit, std::nullopt, std::nullopt, ResultCode::None);
    return Outcome::Success(Create(std::move(files), kept, sum));
}

ContentList::Outcome ContentList::Fail(ResultKind kind, std::optional<ItemKind> category,
                                       std::optional<std::string> subject, ResultCode code) {
    return Outcome::Failure(StorageResult::Create(kind, category, std::move(subject), code));
}

bool ContentList::operator==(const ContentList& other) const noexcept {
    return *files_ == *other.files_ && totalSize_ == other.totalSize_ &&
           std::equal(contents_.begin(), contents_.end(), other.contents_.begin(), other.contents_.end(),
                      [](const auto& a, const auto& b) { return *a == *b; });
}

} // namespace Veltor::Yarv2
