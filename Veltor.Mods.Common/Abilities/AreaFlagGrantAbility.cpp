/*
 * Carries out a charged ability that grants a state flag to entities standing on a footprint of
 * cells. CarryOut finds the target's centre, TargetsAt gathers the entities on the footprint
 * around that cell, and IsTarget filters them by stance and by whether a granter would accept.
 * Each remaining entity then receives one grant through AcceptingGranter. AcceptsGranter is the
 * one test behind both the filter and the choice of granter, so the two agree on what counts as
 * willing.
 */
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbility.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityVoice.h"

#include <algorithm>
#include <memory>

namespace Veltor::Common {

std::string WithoutWhitespace(std::string_view text) {
    std::u32string codePoints;
    std::string result;
    // Decoding first lets white space outside ASCII, which takes several bytes in UTF-8, be
    // recognised as one character and dropped whole.
    if (TryDecodeCodePoints(text, codePoints)) {
        for (char32_t c : codePoints)
            if (!IsUnicodeWhiteSpace(c)) AppendUtf8(result, c);
        return result;
    }
    // Text that is no UTF-8 loses its ASCII white space only.
    for (char c : text)
        if (!IsUnicodeWhiteSpace(static_cast<unsigned char>(c))) result.push_back(c);
    return result;
}

std::unique_ptr<Object> AreaFlagGrantAbilityConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AreaFlagGrantAbility>(context.Entity(), *this);
}

const TypeInfo& AreaFlagGrantAbilityConfig::StaticType() {
    using C = AreaFlagGrantAbilityConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AreaFlagGrantAbilityConfig")
                                      .Base<ChargedAbilityConfig>()
                                      .Field("FlagNames", &C::FlagNames)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("Footprint", &C::Footprint)
                                      .Field("TargetSound", &C::TargetSound)
                                      .Field("ActivationVoice", &C::ActivationVoice)
                                      .Field("FootprintImage", &C::FootprintImage)
                                      .Field("FootprintSequence", &C::FootprintSequence)
                                      .Field("GrantDuration", &C::GrantDuration)
                                      .Field("FootprintSize", &C::FootprintSize)
                                      .Field("RelationshipMask", &C::RelationshipMask)
                                      .Creatable();
    return info;
}

// The footprint is stripped once here and reused for each lookup. A 3 by 3 footprint written as
// the rows "_x_ xxx _x_" becomes the nine characters "_x_xxx_x_", one for each cell. The
// configuration is kept by pointer and has to outlive the ability.
AreaFlagGrantAbility::AreaFlagGrantAbility(SimEntity& entity, const AreaFlagGrantAbilityConfig& config)
    : ChargedAbility(entity, config), config_(&config), footprint_(WithoutWhitespace(config.Footprint)) {}

// The set lookup comes first, so a granter of some other flag is turned down without being asked.
// The ability's entity is passed as the source, the same one CarryOut later grants from.
bool AreaFlagGrantAbility::AcceptsGranter(const ExternalFlagGranter& granter) const {
    return config_->FlagNames.contains(granter.Config().FlagName) && granter.CanGrantFrom(&Entity());
}

bool AreaFlagGrantAbility::IsTarget(const SimEntity& candidate) const {
    const ParticipantObject* owner = Entity().Owner();
    if (owner == nullptr) return false;
    const int32_t stance = static_cast<int32_t>(owner->StanceToward(candidate.Owner()));
    // Rejects a stance with a bit outside the mask. With mask 4, stance 4 leaves 4 & ~4 = 0 and
    // passes, while stance 2 leaves 2 and is refused; mask 6 would admit both.
    if ((stance & ~config_->RelationshipMask) != 0) return false;
    for (const ExternalFlagGranter& granter : candidate.All<ExternalFlagGranter>())
        if (AcceptsGranter(granter)) return true;
    return false;
}

std::vector<SimEntity*> AreaFlagGrantAbility::TargetsAt(PackedCell cell) const {
    // A vector with a linear search keeps the order of first sight, which the order of grants
    // depends on; a container sorted by pointer would follow memory addresses, which differ
    // between peers.
    std::vector<SimEntity*> seen;
    const CellIndexService* index = Entity().World().CellIndex();
    if (index == nullptr) return seen;
    for (PackedCell footprintCell : FootprintCells(cell, footprint_, config_->FootprintSize))
        for (SimEntity* entity : index->EntitiesAt(footprintCell))
            if (std::find(seen.begin(), seen.end(), entity) == seen.end()) seen.push_back(entity);
    // Filtering after the duplicates are gone means an entity covering several footprint cells has
    // its granters questioned once, and erase_if keeps the order of the rest.
    std::erase_if(seen, [this](const SimEntity* entity) { return !IsTarget(*entity); });
    return seen;
}

ExternalFlagGranter* AreaFlagGrantAbility::AcceptingGranter(SimEntity& target) const {
    for (ExternalFlagGranter& granter : target.All<ExternalFlagGranter>())
        if (AcceptsGranter(granter)) return &granter;
    return nullptr;
}

void AreaFlagGrantAbility::CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) {
    ChargedAbility::CarryOut(entity, command, manager);
    AnnounceUse();

    if (EntityVoice* voice = entity.GetOrDefault<EntityVoice>())
        if (voice->HasVoice(config_->ActivationVoice)) voice->PlayVoice(entity, config_->ActivationVoice);

    const std::optional<Int3Position> centre = TargetCentre(command.Target());
    const GridMap* map = entity.World().Map();
    // By this point the use has been announced and the voice played; without a centre or a map
    // only the target sound and the grants are skipped.
    if (!centre.has_value() || map == nullptr) return;
    if (!config_->TargetSound.empty())
        if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, config_->TargetSound, *centre);

    // The list of targets is complete before the first grant is made. AcceptingGranter asks again
    // at each target, so one whose granters have stopped accepting in the meantime is passed over.
    for (SimEntity* target : TargetsAt(map->CellOfPosition(*centre)))
        if (ExternalFlagGranter* granter = AcceptingGranter(*target))
            granter->Grant(*target, &entity, config_->GrantDuration, 0);
}

const TypeInfo& AreaFlagGrantAbility::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AreaFlagGrantAbility>("AreaFlagGrantAbility").Base<ChargedAbility>();
    return info;
}

} // namespace Veltor::Common
