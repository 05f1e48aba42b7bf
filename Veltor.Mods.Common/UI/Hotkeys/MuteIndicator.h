#pragma once

// Shows its widget exactly while sound is muted (the sound settings' mute
// flag).

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>

namespace Veltor {
class SoundSettings;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class MuteIndicator final : public WidgetLogic {
public:
    // The settings must outlive the widget's visibility test.
    MuteIndicator(WidgetNode& widget, const SoundSettings& sound);
    // Over the current settings' sound section.
    static std::unique_ptr<MuteIndicator> Create(WidgetNode& widget);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
