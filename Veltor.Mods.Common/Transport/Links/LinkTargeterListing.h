#pragma once

// The target rules a link component offers the input modes: none while it
// is disabled at the first step (it is not asked again), otherwise three,
// each made when it is reached: the pick rule (priority 5, allies only, the
// configured pointer), the callback rule of the component's own command
// (priority 10), and the component's link targeter.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor::Common {

class CommandTargetRule;
class LinkCommandSource;

class LinkTargeterListing : public FirstPassSequence<LinkTargeterListing> {
    struct Passkey {};

public:
    static constexpr std::string_view PickCommand = "PickLinkTarget";
    static constexpr int32_t PickPriority = 5;
    static constexpr int32_t CallbackPriority = 10;

    // The source must outlive the listing and the rules it yields.
    explicit LinkTargeterListing(const LinkCommandSource& source);
    LinkTargeterListing(Passkey, const LinkCommandSource& source, State state);

    const std::shared_ptr<CommandTargetRule>& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<LinkTargeterListing>;

    void StartPass();
    void ResumePass() noexcept { current_.reset(); }
    bool Advance();
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<LinkTargeterListing> NewPass() const;

    const LinkCommandSource* source_;
    // 0 the pick rule, 1 the callback rule, 2 the link targeter, 3 done.
    int32_t next_ = 0;
    std::shared_ptr<CommandTargetRule> current_;
};

} // namespace Veltor::Common
