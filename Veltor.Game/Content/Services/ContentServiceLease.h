#pragma once

// One content context's share of a service set that its options keep for
// several contexts (ContentContextOptions::ShareServices). Lookups answer
// like the set's while the lease is alive; a lease disposed during a lookup
// gives its share back when that lookup ends, and the last share given back
// after the options' disposal disposes the set. State changes under the
// lease's own lock; the share is released after it is left.

#include "Veltor.Game/Content/Services/ContentServiceView.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Veltor {

class ContentContextOptions;
class ContentServiceSet;

class ContentServiceLease final : public ContentServiceView {
public:
    // Keeps the set from being disposed until it ends; the set is null when
    // the lease is already disposed.
    class Use {
    public:
        explicit Use(const ContentServiceLease& lease) : lease_(lease), services_(lease.Enter()) {}
        // Ends the use when End did not (errors are logged).
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        const ContentServiceSet* Services() const noexcept { return services_.get(); }
        // Ends the use; an error of the share's release reaches the caller.
        void End();

    private:
        const ContentServiceLease& lease_;
        std::shared_ptr<ContentServiceSet> services_;
    };

    // Made by ContentContextOptions::ShareServices, which counts the share.
    ContentServiceLease(std::shared_ptr<ContentContextOptions> owner, std::shared_ptr<ContentServiceSet> services);
    // Disposes the lease when nobody did (errors are logged).
    ~ContentServiceLease() override;
    ContentServiceLease(const ContentServiceLease&) = delete;
    ContentServiceLease& operator=(const ContentServiceLease&) = delete;

    TypedServiceList Items() const override;
    bool TryGet(const TypeInfo& type, std::shared_ptr<Object>& instance) const override;
    using ContentServiceView::TryGet;

    // The first call ends the lease; its share is released now, or when the
    // last use under way ends. Later calls do nothing.
    void Dispose() override;

private:
    // The set, counting one more use; null once disposed. OverflowError when
    // int32 max uses are under way.
    std::shared_ptr<ContentServiceSet> Enter() const;
    void Exit() const;

    mutable std::mutex lock_;
    mutable std::shared_ptr<ContentContextOptions> owner_;
    mutable std::shared_ptr<ContentServiceSet> services_;
    mutable int32_t activeUses_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor
