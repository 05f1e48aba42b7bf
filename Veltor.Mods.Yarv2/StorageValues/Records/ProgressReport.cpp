#include "Veltor.Mods.Yarv2/StorageValues/Records/ProgressReport.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <functional>

namespace Veltor::Yarv2 {

namespace {

__extension__ using ReportWide = __int128;

// Exact in 128 bits: 100 x the largest int64 still fits.
int32_t ReportPercentOf(int64_t done, int64_t total) noexcept {
    const ReportWide percent = static_cast<ReportWide>(done) * 100 / total;
    return percent > 100 ? 100 : static_cast<int32_t>(percent);
}

template <typename T>
std::string ReportMemberText(const std::optional<T>& value) {
    return value ? fmt::format("{}", *value) : std::string();
}

} // namespace

bool IsDefined(ProgressStage value) noexcept { return !NameOf(value).empty(); }

std::string_view NameOf(ProgressStage value) noexcept {
    switch (value) {
    case ProgressStage::Starting: return "Starting";
    case ProgressStage::Scanning: return "Scanning";
    case ProgressStage::Reading: return "Reading";
    case ProgressStage::Verifying: return "Verifying";
    case ProgressStage::Writing: return "Writing";
    case ProgressStage::Committing: return "Committing";
    case ProgressStage::Finished: return "Finished";
    case ProgressStage::PointerWritten: return "PointerWritten";
    case ProgressStage::CommitWritten: return "CommitWritten";
    case ProgressStage::ContextBuilt: return "ContextBuilt";
    case ProgressStage::StagedEntryCommitted: return "StagedEntryCommitted";
    case ProgressStage::StagedEntryRemoving: return "StagedEntryRemoving";
    case ProgressStage::RootStateRecorded: return "RootStateRecorded";
    case ProgressStage::RootMoved: return "RootMoved";
    case ProgressStage::RootMoveRecorded: return "RootMoveRecorded";
    case ProgressStage::RetiredRootIdentified: return "RetiredRootIdentified";
    case ProgressStage::RetiredMarkerRemoved: return "RetiredMarkerRemoved";
    case ProgressStage::RootReplaced: return "RootReplaced";
    case ProgressStage::Preparing: return "Preparing";
    case ProgressStage::ApplyFailed: return "ApplyFailed";
    case ProgressStage::Prepared: return "Prepared";
    }
    return {};
}

ProgressReport::ProgressReport(ProgressStage stage, std::optional<ItemKind> entry, int32_t itemsDone,
                               std::optional<int32_t> itemsTotal, int64_t bytesDone, std::optional<int64_t> bytesTotal,
                               std::optional<std::string> subject)
    : stage_(stage), entry_(entry), itemsDone_(itemsDone), itemsTotal_(itemsTotal), bytesDone_(bytesDone),
      bytesTotal_(bytesTotal), subject_(std::move(subject)) {
    if (!IsDefined(stage)) throw ArgumentOutOfRangeError("stage", "The progress stage is not a defined stage.");
    if (entry && !IsDefined(*entry)) throw ArgumentOutOfRangeError("entry", "The entry is not a defined item kind.");
    if (itemsDone < 0) throw ArgumentOutOfRangeError("itemsDone", "The items done cannot be negative.");
    if (itemsTotal && *itemsTotal < 0)
        throw ArgumentOutOfRangeError("itemsTotal", "The item total cannot be negative.");
    if (bytesDone < 0) throw ArgumentOutOfRangeError("bytesDone", "The bytes done cannot be negative.");
    if (bytesTotal && *bytesTotal < 0)
        throw ArgumentOutOfRangeError("bytesTotal", "The byte total cannot be negative.");
    ValidateSafeName(subject_, "subject", true);
}

std::optional<int32_t> ProgressReport::Percent() const noexcept {
    if (bytesTotal_ && *bytesTotal_ > 0) return ReportPercentOf(bytesDone_, *bytesTotal_);
    if (itemsTotal_ && *itemsTotal_ >= 1) return ReportPercentOf(itemsDone_, *itemsTotal_);
    return std::nullopt;
}

std::size_t ProgressReport::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("ProgressReport");
    CombineValueHash(seed, static_cast<int32_t>(stage_));
    CombineValueHash(seed, entry_ ? static_cast<int32_t>(*entry_) + 1 : 0);
    CombineValueHash(seed, itemsDone_);
    CombineValueHash(seed, itemsTotal_ ? std::hash<int32_t>{}(*itemsTotal_) + 1 : 0);
    CombineValueHash(seed, bytesDone_);
    CombineValueHash(seed, bytesTotal_ ? std::hash<int64_t>{}(*bytesTotal_) + 1 : 0);
    CombineValueHash(seed, subject_ ? std::hash<std::string>{}(*subject_) : 0);
    return seed;
}

std::string ProgressReport::ToString() const {
    return fmt::format("ProgressReport {{ Stage = {}, Entry = {}, ItemsDone = {}, ItemsTotal = {}, BytesDone = {}, "
                       "BytesTotal = {}, Subject = {} }}",
                       NameOf(stage_), entry_ ? NameOf(*entry_) : std::string_view{}, itemsDone_,
                       ReportMemberText(itemsTotal_), bytesDone_, ReportMemberText(bytesTotal_),
                       subject_ ? *subject_ : std::string());
}

} // namespace Veltor::Yarv2
