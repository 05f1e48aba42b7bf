#pragma once

// The lazy walk over a widget and all its descendants, depth first in
// pre-order: the widget, then the walk of each child in child order. The
// child list is read as the walk goes. Enumerated as a FirstPassSequence:
// every pass starts afresh; Reset is not supported.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <cstddef>
#include <memory>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class WidgetEntries : public FirstPassSequence<WidgetEntries> {
    struct Passkey {};

public:
    explicit WidgetEntries(WidgetNode& root);
    WidgetEntries(Passkey, WidgetNode& root, State state);
    ~WidgetEntries();

    WidgetNode* const& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<WidgetEntries>;

    void StartPass();
    void ResumePass();
    bool Advance();
    void EndPass() noexcept;
    std::unique_ptr<WidgetEntries> NewPass() const;

    WidgetNode* root_;
    WidgetNode* current_ = nullptr;
    bool rootYielded_ = false;
    std::size_t nextChild_ = 0;
    // The walk of the current child while it is open.
    std::unique_ptr<WidgetEntries> nested_;
    // Behind a pointer: the iterator needs this class complete.
    std::unique_ptr<PassIterator<WidgetEntries>> inner_;
};

inline WidgetEntries EnumerateEntries(WidgetNode& widget) { return WidgetEntries(widget); }

} // namespace Veltor::Common
