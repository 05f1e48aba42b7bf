/*
 * Walks the rules of a link component one step at a time. StartPass chooses the first step from
 * the disabled state, then each Advance builds one rule into current_ and moves next_ on, so a
 * walk that stops early never builds the later rules.
 */
#include "Veltor.Mods.Common/Transport/Links/LinkTargeterListing.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Orders/CheckedEntityTargetRule.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"
#include "Veltor.Mods.Common/Transport/Links/LinkCommandSource.h"

#include <string>

namespace Veltor::Common {

LinkTargeterListing::LinkTargeterListing(const LinkCommandSource& source)
    : LinkTargeterListing(Passkey{}, source, State::Created) {}

LinkTargeterListing::LinkTargeterListing(Passkey, const LinkCommandSource& source, State state)
    : FirstPassSequence(state), source_(&source) {}

// Step 3 falls into Advance's default case, so a disabled source ends the pass without a rule.
void LinkTargeterListing::StartPass() { next_ = source_->IsDisabled() ? 3 : 0; }

bool LinkTargeterListing::Advance() {
    const LinkCommandSource& source = *source_;
    switch (next_) {
    case 0: {
        const std::string& cursor = source.LinkCursor();
        // The lambda holds the source's address rather than this listing, so the rule still works
        // once the listing is gone.
        const LinkCommandSource* bound = &source;
        current_ = std::make_shared<CheckedEntityTargetRule>(
            std::string(PickCommand), PickPriority, cursor, cursor,
            [bound](const SimEntity& target, int32_t modifiers) { return bound->AcceptsPickTarget(target, modifiers); },
            nullptr, false, true);
        break;
    }
    case 1:
        current_ =
            std::make_shared<ImmediateCommandRule>(source, std::string(source.LinkCommandName()), CallbackPriority);
        break;
    case 2:
        current_ = source.MakeLinkTargeter();
        // Thrown before next_ moves on, so the step still counts as not done.
        if (current_ == nullptr) throw NullReferenceError("The link component made no link targeter.");
        break;
    default: return false;
    }
    next_ += 1;
    return true;
}

std::unique_ptr<LinkTargeterListing> LinkTargeterListing::NewPass() const {
    return std::make_unique<LinkTargeterListing>(Passkey{}, *source_, State::Ready);
}

} // namespace Veltor::Common
