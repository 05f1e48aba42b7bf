#pragma once

// Ends a match after the minutes chosen in the lobby (see
// MatchDeadlineConfig). It counts the ticks left, announces the time left at
// the configured minute marks with a message and a notification, keeps a
// countdown label current, and at zero tells the MatchDeadlineListener
// components of the world's entity and then of every participant's entity.
// It is such a listener itself: the countdown goes blank and the expiry
// message shows.
//
// The lobby's value counts only when it is one of AllowedMinutes; anything
// else is taken as DefaultMinutes. The limit in ticks is 64-bit, so no
// configured minutes overflow it.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/MatchDeadlineListener.h"
#include "Veltor.Mods.Common/Match/MatchDeadlineConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class TextSourceLabel;

class MatchDeadline final : public Object,
                            public WorldLoadedListener,
                            public TickingComponent,
                            public MatchDeadlineListener {
public:
    // Reads the lobby's minutes; the limit in ticks follows at WorldLoaded.
    MatchDeadline(const MatchDeadlineConfig* config, SimulationWorld& world);

    const MatchDeadlineConfig& Config() const noexcept { return *config_; }
    int32_t Minutes() const noexcept { return minutes_; }
    int32_t TicksPerSecond() const noexcept { return ticksPerSecond_; }
    int64_t Limit() const noexcept { return limit_; }
    int64_t Remaining() const noexcept { return remaining_; }
    // A new limit that ends the match `ticks` frames from the world's
    // current frame; 0 or less removes the limit.
    void SetTicksLeft(int64_t ticks);
    // The notification the announcements of the time left play in place of
    // the configured ones; none for the configured ones.
    const std::optional<std::string>& Notification() const noexcept { return notification_; }
    void SetNotification(std::optional<std::string> notification) { notification_ = std::move(notification); }
    // The countdown's text now: empty without a limit or once it ran out.
    std::string CountdownText();
    // How often the countdown text was made (it is made again only when
    // the remaining ticks change).
    int32_t CountdownTextsMade() const noexcept { return textsMade_; }

    // The minutes the lobby's text stands for: one of AllowedMinutes, else
    // DefaultMinutes.
    static int32_t MinutesOf(const MatchDeadlineConfig& config, const std::optional<std::string>& text);

    // Fixes the limit from the world's timestep (DivideByZeroError for 0)
    // and sets up the countdown label.
    void WorldLoaded(SimulationWorld& world) override;
    void Tick(SimEntity& entity) override;
    void DeadlineReached(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Announce(SimulationWorld& world, int32_t minutes, const std::string& notification) const;

    const MatchDeadlineConfig* config_;
    SimulationWorld* world_;
    TextSourceLabel* label_ = nullptr;
    int32_t minutes_ = 0;
    int32_t ticksPerSecond_ = 0;
    int64_t limit_ = 0;
    int64_t remaining_ = 0;
    bool expired_ = false;
    std::optional<int64_t> textTicks_;
    std::optional<std::string> notification_;
    std::string text_;
    int32_t textsMade_ = 0;
};

} // namespace Veltor::Common
