#pragma once

// The victory condition of holding a share of the providers: a participant
// whose side (itself and its allies) owns at least Percent percent of the
// world's providers for HoldTicks ticks without interruption wins, as it
// does once every opponent has lost; it loses when it has nothing left that
// keeps it in the game, or when an opponent wins. Sits on the participant's
// own entity beside its IndexedEntryList.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ShareOfProvidersConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultText = "Hold the providers to win!";

    std::string Text{DefaultText};
    int32_t HoldTicks = 7500;
    // Losing the share starts the countdown over; otherwise it only pauses.
    bool ResetWhenLost = true;
    int32_t Percent = 50;
    // Milliseconds from the outcome to its spoken notice.
    int32_t NoticeDelay = 1500;
    // No line and no notice on an outcome.
    bool Quiet = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
