#pragma once

// Holds one state flag for Duration + 1 ticks after the last event from an
// accepted source (for good with a negative Duration); every event restarts
// the time without a second token. Shows the time left as a progress bar.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TimedEventFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    // Lower-case names of the accepted sources; empty accepts any.
    std::set<std::string> AcceptedSources;
    int32_t Duration = -1;
    bool ShowProgress = true;
    ArgbColor ProgressColor = ArgbColor(0xFFFF00FFu);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class TimedEventFlag final : public Object, public TickingComponent {
public:
    explicit TimedEventFlag(const TimedEventFlagConfig& config) : config_(config) {}

    int32_t Token() const noexcept { return token_; }
    int32_t Remaining() const noexcept { return remaining_; }

    // The source is named by the instance name of its configuration.
    void OnEvent(SimEntity& entity, std::string_view sourceName);
    void Tick(SimEntity& entity) override;

    // Remaining / Duration while shown and held; 0 otherwise, and for a
    // Duration of 0 (the flag then lasts one tick and has no time to show).
    float Progress() const noexcept;
    ArgbColor ProgressColor() const noexcept { return config_.ProgressColor; }
    bool ProgressBlinks() const noexcept { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TimedEventFlagConfig& config_;
    int32_t token_ = NoFlagToken;
    int32_t remaining_ = 0;
};

} // namespace Veltor::Common
