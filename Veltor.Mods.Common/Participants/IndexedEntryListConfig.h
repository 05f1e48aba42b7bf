#pragma once

// The objectives of a participant and how its outcome spreads: one list per
// participant's own entity.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class IndexedEntryListConfig : public ComponentConfig {
public:
    // Allies win and lose together.
    bool SharedOutcome = false;
    // A win fails the enemies' pending entries; a loss makes the enemies win.
    bool EnemiesGetOpposite = false;
    // Milliseconds from the last outcome to the end of the match.
    int32_t GameOverDelay = 1500;
    // Heard and read by a participant when it wins or loses; empty for none.
    std::string WonNotification;
    std::string WonText;
    std::string LostNotification;
    std::string LostText;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
