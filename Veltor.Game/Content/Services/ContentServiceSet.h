#pragma once

#include "Veltor.Game/Content/Services/ContentServiceView.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Veltor {

// The services registered for loaded content, in registration order. Safe
// to read from any thread; disposal happens once and disposes every
// instance that is Disposable, from the last entry to the first.
class ContentServiceSet final : public ContentServiceView {
public:
    explicit ContentServiceSet(std::vector<TypedService> entries = {});
    // Disposes the set when nobody did (errors are logged).
    ~ContentServiceSet() override;
    ContentServiceSet(const ContentServiceSet&) = delete;
    ContentServiceSet& operator=(const ContentServiceSet&) = delete;

    TypedServiceList Items() const override;
    bool TryGet(const TypeInfo& type, std::shared_ptr<Object>& instance) const override;
    using ContentServiceView::TryGet;

    // The first call empties the set and then disposes its Disposable
    // instances, last first; every one is tried, and the first error is
    // raised at the end. Later calls do nothing.
    void Dispose() override;
    bool IsDisposed() const noexcept { return disposed_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> disposed_{false};
    std::atomic<TypedServiceList> entries_;
};

} // namespace Veltor
