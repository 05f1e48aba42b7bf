#pragma once

// How a match is left and how it ends on this machine, a configuration of
// the world's entity: the notification heard and read when the user leaves,
// the pause before the leave completes, whether the menu locks surrender
// and saving (missions that must be played through), and the videos shown
// to a participant that won or lost. Nothing here is simulation state: the
// menus and the screen read it.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class MatchExit final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class MatchExitConfig final : public ComponentConfig {
public:
    // Heard in the speech channel with the local participant's faction;
    // empty for none.
    std::string LeaveNotification;
    // A message key added to the notification log; empty for none.
    std::string LeaveTextNotification;
    // Milliseconds between the leave and its completion (the screen's fade
    // comes on top).
    int32_t LeaveDelay = 0;
    // The menu's surrender and save buttons stay disabled.
    bool LockSurrenderAndSave = false;
    // Played full screen when the local participant won or lost; empty for
    // none.
    std::string WonVideo;
    std::string LostVideo;
    // No outcome video at all.
    bool SkipOutcomeVideo = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
