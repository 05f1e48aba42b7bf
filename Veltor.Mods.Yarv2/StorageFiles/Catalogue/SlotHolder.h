#pragma once

// A slot of the records layer, as the kind-bound wrappers see it: a current
// content (read and cleared atomically) that names its format pair, a
// hand-out that gives the caller an object of the same shape to hold, and
// the release that takes such an object back. Kept narrow so the wrappers
// do not depend on how the records layer keeps its slots.

#include "Veltor.Game/Support/Disposable.h"

#include <atomic>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class SlotContent {
public:
    SlotContent(std::string formatName, std::string formatVersion)
        : formatName_(std::move(formatName)), formatVersion_(std::move(formatVersion)) {}
    virtual ~SlotContent() = default;

    const std::string& FormatName() const noexcept { return formatName_; }
    const std::string& FormatVersion() const noexcept { return formatVersion_; }

private:
    std::string formatName_;
    std::string formatVersion_;
};

class SlotHolder : public Disposable {
public:
    // The content now, or none once emptied.
    virtual std::shared_ptr<const SlotContent> Current() const = 0;
    // The object the caller holds in place of this one.
    virtual std::shared_ptr<SlotHolder> HandOut() = 0;
    // Gives a handed-out object back; again does nothing.
    virtual void Release() = 0;
};

// The plain slot: one content, handed out as a holder that shares it until
// it is released. Disposing the slot empties it for every holder.
class AtomicSlotHolder final : public SlotHolder {
public:
    explicit AtomicSlotHolder(std::shared_ptr<const SlotContent> content);

    std::shared_ptr<const SlotContent> Current() const override;
    std::shared_ptr<SlotHolder> HandOut() override;
    void Release() override;
    void Dispose() override;
    bool Released() const noexcept;

private:
    struct Shared;
    AtomicSlotHolder(std::shared_ptr<Shared> shared, bool handedOut);

    std::shared_ptr<Shared> shared_;
    bool handedOut_;
    std::atomic<bool> released_{false};
};

} // namespace Veltor::Yarv2
