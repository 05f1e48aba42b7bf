#pragma once

// The part of a profile entry row that stands for the entry itself: the row
// builder hands it the entry it shows. It draws nothing of its own; a
// layout gives it children or a look of its class.

#include "Veltor.Game/Services/WidgetNode.h"

#include <memory>

namespace Veltor {
struct ProfileEntry;
}

namespace Veltor::Common {

class ProfileEntryControl final : public WidgetNode {
public:
    ProfileEntryControl() = default;
    ProfileEntryControl(const ProfileEntryControl& source) = default;

    // Null until a row is given its entry.
    std::shared_ptr<const ProfileEntry> Entry;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
