// Bytes as the steps of an entry walk source. The first byte picks whether
// the source refuses to open and whether it counts one entry into the
// walk's tracker behind the walk's back; then each step is a kind byte
// (mostly entries, some ends, some kinds no source may send), and an entry
// has a depth byte and a size. The walk's answer is held against a plain
// model of its bounds, and its enumerator must be disposed exactly once.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryWalk.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/WalkErrors.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/WriteBudget.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace StoreEntryWalk {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::ByteReader;
using Fuzzing::Check;

WalkStep ReadStep(ByteReader& input) {
    if (!input.More()) return WalkStep{WalkStep::EndKind, {}};
    const uint8_t kind = input.Byte();
    if (kind >= 240) return WalkStep{static_cast<int32_t>(kind) - 245, {}}; // -5..10
    if (kind >= 220) return WalkStep{WalkStep::EndKind, {}};
    const int32_t depth = input.Byte() % 30 + 1;
    std::string path = "e";
    for (int32_t i = 1; i < depth; ++i) path = "d/" + path;
    const uint8_t sizing = input.Byte();
    std::optional<int64_t> size;
    if ((sizing & 0x80) == 0) size = static_cast<int64_t>(input.Int32()) << (sizing & 7);
    return WalkStep{WalkStep::EntryKind, WalkEntry{std::move(path), size}};
}

class Source final : public WalkEntrySource, public WalkEnumerator {
public:
    Source(std::vector<WalkStep> steps, bool refuses, std::optional<std::size_t> meddleAt)
        : steps_(std::move(steps)), refuses_(refuses), meddleAt_(meddleAt) {}

    ValueOutcome<std::shared_ptr<WalkEnumerator>> Open(WriteBudget& tracker, const CancellationSource*) override {
        tracker_ = &tracker;
        if (refuses_) return ValueOutcome<std::shared_ptr<WalkEnumerator>>::Failure(StorageResult::Kind31Code18());
        return ValueOutcome<std::shared_ptr<WalkEnumerator>>::Success(
            std::shared_ptr<WalkEnumerator>(std::shared_ptr<void>(), this));
    }
    ValueOutcome<WalkStep> Next(const CancellationSource*) override {
        Check(disposed == 0);
        if (meddleAt_ && *meddleAt_ == position_ && tracker_->Begin(1, 1).Succeeded()) tracker_->Commit(1, 1);
        Check(position_ < steps_.size());
        return ValueOutcome<WalkStep>::Success(steps_[position_++]);
    }
    void Dispose() override { ++disposed; }

    int disposed = 0;

private:
    std::vector<WalkStep> steps_;
    bool refuses_;
    std::optional<std::size_t> meddleAt_;
    std::size_t position_ = 0;
    WriteBudget* tracker_ = nullptr;
};

StorageResult Limit() {
    return StorageResult::Create(ResultKind::SequenceLimit, std::nullopt, std::nullopt, ResultCode::None);
}

// What the walk must answer: the entries up to the first end, or the first
// bound a step breaks. An entry counted behind the walk's back either
// breaks a bound of its own, which the tracker then keeps answering, or
// leaves the walk's totals short of the tracker's.
WalkResult Model(const std::vector<WalkStep>& steps, std::optional<std::size_t> meddleAt) {
    std::vector<WalkEntry> entries;
    int64_t total = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool meddled = meddleAt && *meddleAt == i;
        const bool refusedExtra = meddled && (static_cast<int64_t>(entries.size()) >= EntryWalk::MaxEntries ||
                                              total + 1 > EntryWalk::MaxTotalSize);
        const bool counted = meddled && !refusedExtra;
        const int64_t begun = static_cast<int64_t>(entries.size()) + (counted ? 1 : 0);
        const int64_t tracked = total + (counted ? 1 : 0);
        const WalkStep& step = steps[i];
        if (step.Kind == WalkStep::EndKind) {
            if (refusedExtra) return WalkResult::Failed(Limit());
            return counted ? WalkResult::Failed(WalkErrors::Create(8, 5)) : WalkResult::Success(entries);
        }
        if (step.Kind != WalkStep::EntryKind) return WalkResult::Failed(WalkErrors::Create(8, 7));
        if (refusedExtra) return WalkResult::Failed(Limit());
        const int64_t size = step.Entry.Size.value_or(0);
        const int64_t depth = static_cast<int64_t>(std::count(step.Entry.Path.begin(), step.Entry.Path.end(), '/')) + 1;
        if (depth > EntryWalk::MaxDepth || size < 0 || begun >= EntryWalk::MaxEntries ||
            size > EntryWalk::MaxTotalSize - tracked)
            return WalkResult::Failed(Limit());
        if (counted) return WalkResult::Failed(WalkErrors::Create(8, 5));
        entries.push_back(step.Entry);
        total += size;
    }
    Check(false); // the steps always end with an end
    return WalkResult::Failed(Limit());
}

void Run(const uint8_t* data, std::size_t size) {
    ByteReader input{data, size};
    const uint8_t flags = input.Byte();
    const bool refuses = (flags & 1) != 0;
    std::optional<std::size_t> meddleAt;
    if ((flags & 2) != 0) meddleAt = flags >> 2;
    std::vector<WalkStep> steps;
    while (input.More()) steps.push_back(ReadStep(input));
    steps.push_back(WalkStep{WalkStep::EndKind, {}});

    Source source(steps, refuses, meddleAt);
    const auto clock = std::make_shared<ManualStorageClock>(0);
    const WalkResult result = EntryWalk::Collect(&source, clock, nullptr, {});
    if (refuses) {
        Check(!result.Succeeded() && result.Error() == StorageResult::Kind31Code18());
        Check(source.disposed == 0);
        return;
    }
    Check(source.disposed == 1);
    const WalkResult expected = Model(steps, meddleAt);
    Check(result.Succeeded() == expected.Succeeded());
    if (result.Succeeded())
        Check(result.Entries() == expected.Entries());
    else
        Check(result.Error() == expected.Error());
}

} // namespace StoreEntryWalk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StoreEntryWalk::Run(data, size);
    return 0;
}
