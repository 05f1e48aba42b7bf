#pragma once

// The preferred-producer mark of a structure (see
// ExclusiveProducerMarkConfig). From the first marking until the next
// clearing the mark holds exactly one token of its flag, however often it
// is marked again in between.
//
// The toggle command flips the mark; a forced gathering-point command
// marks an unmarked structure. A mark that is switched off is cleared.

#include "Veltor.Game/Simulation/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/ConditionalComponent.h"
#include "Veltor.Game/Simulation/StateFlagTypes.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMarkConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class CommandTarget;
}

namespace Veltor::Common {

class EntityTargeter;

class ExclusiveProducerMark : public ConditionalComponent, public CommandReceiver {
public:
    static constexpr std::string_view ToggleCommand = "TogglePrimary";
    static constexpr std::string_view NotificationChannel = "Speech";

    explicit ExclusiveProducerMark(const ExclusiveProducerMarkConfig* config);

    const ExclusiveProducerMarkConfig& MarkConfig() const noexcept { return *config_; }
    bool IsMarked() const noexcept { return isMarked_; }
    int32_t FlagToken() const noexcept { return flagToken_; }
    const std::string& ExposedName() const noexcept { return config_->ExposedName; }

    // Whether the entity has a mark and it is set.
    static bool IsMarked(const SimEntity& entity);

    // Clearing gives the flag back (once) and nothing else. Marking clears
    // the matching marks of the owner's other entities, takes the flag when
    // it is not held, and gives the owner the notification and the notice.
    void SetMarked(SimEntity& self, bool marked);
    // The queue types a marking covers: QueueTypes, or else those of the
    // entity's enabled producers in component order (repeats kept).
    std::vector<std::string> MarkedQueueTypes(const SimEntity& self) const;

    // Nothing while disabled, else one targeter of the toggle command.
    std::vector<std::unique_ptr<EntityTargeter>> CommandTargeters() const;
    // The toggle command for the entity (without target) when the targeter
    // is the toggle's; none for another targeter.
    std::optional<CommandRecord> CreateCommand(SimEntity& entity, const EntityTargeter& targeter,
                                               const CommandTarget& target, bool queued) const;
    void ResolveCommand(SimEntity& entity, const CommandRecord& command);
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;

private:
    const ExclusiveProducerMarkConfig* config_;
    int32_t flagToken_ = NoFlagToken;
    bool isMarked_ = false;
};

} // namespace Veltor::Common
