/*
 * Yields one widget per Advance: the root first, then whatever a nested walk over each child
 * yields. Between two steps ResumePass must move the inner iterator on, or Advance would yield the
 * same widget again.
 */
#include "Veltor.Mods.Common/UI/Layout/WidgetEntries.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

WidgetEntries::WidgetEntries(WidgetNode& root) : WidgetEntries(Passkey{}, root, State::Created) {}

WidgetEntries::WidgetEntries(Passkey, WidgetNode& root, State state) : FirstPassSequence(state), root_(&root) {}

WidgetEntries::~WidgetEntries() = default;

std::unique_ptr<WidgetEntries> WidgetEntries::NewPass() const {
    return std::make_unique<WidgetEntries>(Passkey{}, *root_, State::Ready);
}

void WidgetEntries::StartPass() {
    rootYielded_ = false;
    nextChild_ = 0;
}

void WidgetEntries::ResumePass() {
    if (inner_) ++*inner_;
}

bool WidgetEntries::Advance() {
    if (!rootYielded_) {
        rootYielded_ = true;
        current_ = root_;
        return true;
    }
    for (;;) {
        if (inner_) {
            if (!(*inner_ == EnumeratorSentinel{})) {
                current_ = **inner_;
                return true;
            }
            EndPass();
        }
        // Read anew for each child and addressed by index, so children appended during the walk
        // are still reached.
        const auto& children = root_->Children();
        if (nextChild_ >= children.size()) return false;
        WidgetNode* child = children[nextChild_++].get();
        if (child == nullptr) throw NullReferenceError("A widget's child list holds a missing widget.");
        nested_ = std::make_unique<WidgetEntries>(*child);
        inner_ = std::make_unique<PassIterator<WidgetEntries>>(nested_->begin());
    }
}

void WidgetEntries::EndPass() noexcept {
    // The iterator goes first, since it runs over the nested walk.
    inner_.reset();
    nested_.reset();
}

} // namespace Veltor::Common
