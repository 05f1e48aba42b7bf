#pragma once

// Tells the viewing participant it has discovered the entity (see
// DiscoveryAlertConfig). The world's highlight list is looked up on the
// first alert.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Notifiers/DiscoveryAlertConfig.h"
#include "Veltor.Mods.Common/Participants/DiscoveryObserver.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class TimedHighlightList;

class DiscoveryAlert final : public Object, public DiscoveryObserver {
public:
    static constexpr ArgbColor PingColour{0xFFFF0000u};
    static constexpr int32_t PingDuration = 50;

    // The configuration must outlive the component.
    explicit DiscoveryAlert(const DiscoveryAlertConfig& config) : config_(&config) {}

    const DiscoveryAlertConfig& Config() const noexcept { return *config_; }

    // Nothing unless allowed, the discoverer is the world's viewing
    // participant and (without AlertFriendly) the entity looks hostile to it.
    void OnDiscovered(SimEntity& discovered, ParticipantObject& discoverer, bool allowed) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TimedHighlightList* HighlightList(const SimEntity& entity);

    const DiscoveryAlertConfig* config_;
    std::optional<TimedHighlightList*> highlights_;
};

} // namespace Veltor::Common
