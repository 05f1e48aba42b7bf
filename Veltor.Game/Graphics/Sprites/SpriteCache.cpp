/*
 * Works in two phases joined by tokens. Reserve records each request and groups the tokens by file
 * name; LoadReservations reads the files, queues one entry per requested frame, and sorts and
 * packs the queue only after the last file is read. A token then leads either to a sprite list in
 * resolved_ or to an error in failures_, which Resolve consults first. A completed pass empties
 * the reservations, while results and failures stay for later calls.
 */
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"

#include "Veltor.Game/Graphics/Sprites/FrameLoading.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <tuple>

namespace Veltor {

// One requested frame waiting to be packed. The raw pointers borrow: Target points into resolved_,
// whose std::map nodes stay in place while other tokens are added, so it holds until that token is
// erased.
struct SpriteCache::Pending {
    const std::string* FileName;
    int32_t Index;
    uint8_t Option;
    std::shared_ptr<const ImageFrame> Frame;
    const SpriteFrameAdjust* Adjust;
    Sprites* Target;
    std::size_t Slot;
};

SpriteCache::SpriteCache(const ReadOnlyFileSystem& files, std::span<FrameLoader* const> loaders,
                         int32_t fullColourSheetSize, int32_t indexedSheetSize, int32_t fullColourMargin,
                         int32_t indexedMargin)
    : files_(&files), loaders_(loaders.begin(), loaders.end()) {
    builders_[Sheet::IndexedKind] = SheetBuilder::CreateWithSize(Sheet::IndexedKind, indexedSheetSize, indexedMargin);
    builders_[Sheet::FullColourKind] =
        SheetBuilder::CreateWithSize(Sheet::FullColourKind, fullColourSheetSize, fullColourMargin);
}

// Defined here, where SheetBuilder is a complete type; the header only declares it, and the
// unique_ptr members need its destructor.
SpriteCache::~SpriteCache() = default;

int32_t SpriteCache::Reserve(std::string_view fileName, std::optional<std::vector<int32_t>> frames,
                             std::string location, std::shared_ptr<const SpriteFrameAdjust> adjust, uint8_t option) {
    int32_t token = nextToken_;
    nextToken_ += 1;
    reservations_[token] = SpriteReservation{std::move(frames), std::move(location), std::move(adjust), option};
    std::string name(fileName);
    // Identical requests still get separate tokens; their frames are merged only during packing.
    if (std::vector<int32_t>* tokens = filesToLoad_.Find(name))
        tokens->push_back(token);
    else
        filesToLoad_.Add(std::move(name), {token});
    return token;
}

FrameLoader::Frames SpriteCache::LoadFrames(std::string_view fileName) const {
    return FrameLoading::LoadFrames(*files_, fileName, loaders_);
}

void SpriteCache::LoadReservations(const std::function<void()>& refreshProgress, std::vector<MissingFile>* missing) {
    // Collected over all files before anything is packed, so that the sort by height covers the
    // whole pass.
    std::vector<Pending> pending;
    // Keeps the file names of the pending entries alive after filesToLoad_ is cleared.
    std::vector<std::unique_ptr<std::string>> fileNames;
    // Keeps the adjust objects alive after the reservations are cleared.
    std::vector<std::shared_ptr<const SpriteFrameAdjust>> adjusts;
    for (const auto& [file, tokens] : filesToLoad_) {
        if (refreshProgress) refreshProgress();
        FrameLoader::Frames frames;
        try {
            frames = LoadFrames(file);
        } catch (const FileNotFoundError& error) {
            // Said with the definition that asks for the file, which is
            // where a content author mends it.
            if (missing == nullptr) {
                // The conditional yields a temporary string, a copy of the location, which this
                // reference keeps alive to the end of the block.
                const std::string& location =
                    tokens.empty() ? std::string() : reservations_.at(tokens.front()).Location;
                // With no location to add, the original exception goes on unchanged.
                if (location.empty()) throw;
                throw FileNotFoundError(fmt::format("{}: {}", location, error.what()), error.FileName());
            }
            // A file reserved by three definitions gives three list entries, one for each
            // location, and the same error is stored under all three tokens.
            for (int32_t token : tokens) {
                const SpriteReservation& reservation = reservations_.at(token);
                missing->push_back({file, reservation.Location});
                failures_[token] = std::current_exception();
            }
            continue;
        }
        const std::string* fileName = fileNames.emplace_back(std::make_unique<std::string>(file)).get();
        const auto count = static_cast<int64_t>(frames.size());
        for (int32_t token : tokens) {
            const SpriteReservation& reservation = reservations_.at(token);
            std::size_t firstPending = pending.size();
            try {
                // Filled with nulls up to the file's frame count, so a sprite is found at its
                // frame number in the file, not at its position in the request.
                Sprites& target = resolved_[token];
                target.assign(frames.size(), nullptr);
                // Tests the whole list before queueing, so the message names every bad index: a
                // request for 0, 9 and -1 from a file of 8 frames reports 9,-1.
                if (reservation.Frames.has_value()) {
                    std::vector<int32_t> outside;
                    for (int32_t index : *reservation.Frames)
                        if (index < 0 || index >= count) outside.push_back(index);
                    if (!outside.empty())
                        throw InvalidOperationError(fmt::format("{}: {} has no frames {} (it has {}).",
                                                                reservation.Location, file, fmt::join(outside, ","),
                                                                count));
                }
                std::vector<int32_t> all;
                // No list means every frame. A list that is present but empty requests nothing and
                // leaves all slots null.
                if (!reservation.Frames.has_value()) {
                    all.reserve(frames.size());
                    for (int32_t i = 0; i < count; ++i) all.push_back(i);
                }
                const std::vector<int32_t>& indices = reservation.Frames.has_value() ? *reservation.Frames : all;
                const auto requested = static_cast<int32_t>(indices.size());
                if (reservation.Adjust != nullptr) adjusts.push_back(reservation.Adjust);
                for (int32_t i = 0; i < requested; ++i) {
                    int32_t index = indices[static_cast<std::size_t>(i)];
                    std::shared_ptr<const ImageFrame> frame = frames[static_cast<std::size_t>(index)];
                    // The adjust function gets the position within the request and the request's
                    // length, not the frame number: for frames 4, 5, 6 it sees frame 5 as 1 of 3,
                    // counted from 0.
                    if (reservation.Adjust != nullptr) frame = (*reservation.Adjust)(frame, i, requested);
                    if (frame == nullptr)
                        throw NullReferenceError(
                            fmt::format("{}: frame {} of {} is missing.", reservation.Location, index, file));
                    pending.push_back(Pending{fileName, index, reservation.Option, std::move(frame),
                                              reservation.Adjust.get(), &target, static_cast<std::size_t>(index)});
                }
            } catch (const std::exception&) {
                // Entries queued before the failure point into this token's list, so they must go
                // along with it; packing would otherwise write through a dangling pointer. Entries
                // of other tokens stay queued.
                pending.resize(firstPending);
                resolved_.erase(token);
                failures_[token] = std::current_exception();
            }
        }
    }
    reservations_.clear();
    filesToLoad_.Clear();

    // Similar heights end up side by side, which wastes less of each row: 10 and 12 in one row
    // lose 2 lines, while 10 beside 50 loses 40. Being stable, the sort keeps the queue order
    // among equal heights.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.Frame->Size().Y < b.Frame->Size().Y; });
    using Key = std::tuple<std::string_view, int32_t, uint8_t, const SpriteFrameAdjust*>;
    // Frames are shared only when file, index, option and adjust object all match; adjust objects
    // are compared by address. The map is local, so sharing does not reach into a later pass.
    std::map<Key, std::shared_ptr<const SpriteFrame>> packed;
    for (Pending& entry : pending) {
        Key key{*entry.FileName, entry.Index, entry.Option, entry.Adjust};
        auto found = packed.find(key);
        if (found == packed.end()) {
            // The kind comes from the frame after adjustment, so one file can feed both builders.
            SheetBuilder& builder = *builders_.at(SheetBuilder::KindForFrameType(entry.Frame->PixelType()));
            found =
                packed.emplace(key, std::make_shared<const SpriteFrame>(builder.AddFrame(*entry.Frame, entry.Option)))
                    .first;
        }
        (*entry.Target)[entry.Slot] = found->second;
        if (refreshProgress) refreshProgress();
    }
    // Only the last sheet of each builder is released here; earlier ones were dealt with in
    // Allocate when they filled up.
    for (const auto& [kind, builder] : builders_) builder->Current()->ReleaseBuffer();
}

const SpriteCache::Sprites& SpriteCache::Resolve(int32_t token) const {
    if (auto failed = failures_.find(token); failed != failures_.end()) {
        // throw_with_nested captures the exception being handled, so the stored one is rethrown
        // and caught first to become the nested cause.
        try {
            std::rethrow_exception(failed->second);
        } catch (...) {
            std::throw_with_nested(
                InvalidOperationError(fmt::format("The sprites of token {} failed to load.", token)));
        }
    }
    auto found = resolved_.find(token);
    // Also reached for a token that is reserved but whose loading pass has not run yet.
    if (found == resolved_.end())
        throw InvalidOperationError(fmt::format("No sprites were loaded for token {}.", token));
    return found->second;
}

std::vector<int32_t> SpriteCache::FailedTokens() const {
    std::vector<int32_t> tokens;
    tokens.reserve(failures_.size());
    // Failures are not cleared between passes, so tokens of earlier passes are included.
    for (const auto& [token, failure] : failures_) tokens.push_back(token);
    return tokens;
}

SheetBuilder* SpriteCache::Builder(int32_t kind) const {
    auto found = builders_.find(kind);
    return found != builders_.end() ? found->second.get() : nullptr;
}

void SpriteCache::Dispose() {
    // The resolved lists stay filled: their frames still share ownership of the Sheet objects,
    // which are now disposed.
    for (const auto& [kind, builder] : builders_) builder->Dispose();
}

} // namespace Veltor
