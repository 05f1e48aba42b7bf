/*
 * Reduces the reloads of an entity's weapon mounts to a single bar value. Created matches group
 * names once and keeps pointers to the mounts, which must therefore live as long as the bar is
 * used. Tracked and Value both start from that list, so before Created has run they give an empty
 * list and 0.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/WeaponDelayBar.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/ReloadDisplaySelectors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/StatusBarViewer.h"

#include <algorithm>

namespace Veltor::Common {

// The defaults are copied from WeaponMountConfig's own constants, so they follow those names if
// they change.
WeaponDelayBarConfig::WeaponDelayBarConfig()
    : WeaponSlots{std::string(WeaponMountConfig::PrimaryGroup), std::string(WeaponMountConfig::SecondaryGroup)} {}

std::unique_ptr<Object> WeaponDelayBarConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WeaponDelayBar>(*this, context.Entity());
}

const TypeInfo& WeaponDelayBarConfig::StaticType() {
    using C = WeaponDelayBarConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("WeaponDelayBarConfig")
                                      .Base<ComponentConfig>()
                                      .Field("WeaponSlots", &C::WeaponSlots)
                                      .Field("Colour", &C::Colour)
                                      .Creatable();
    return info;
}

void WeaponDelayBar::Created(SimEntity& entity) {
    // Clearing first keeps a repeated call from listing mounts twice.
    mounts_.clear();
    for (const WeaponMount& mount : entity.All<WeaponMount>()) {
        const std::string& group = mount.MountConfig().GroupName;
        // Names must match exactly. The list keeps the entity's mount order, not the order of
        // WeaponSlots, and a slot named twice still adds a mount once.
        if (std::find(config_->WeaponSlots.begin(), config_->WeaponSlots.end(), group) != config_->WeaponSlots.end())
            mounts_.push_back(&mount);
    }
}

// Unlike Value, this makes no ally test and keeps enabled mounts that have no reload delay.
std::vector<const WeaponMount*> WeaponDelayBar::Tracked() const {
    std::vector<const WeaponMount*> tracked;
    for (const WeaponMount* mount : mounts_)
        if (ReloadDisplaySelectors::IsMountEnabled(*mount)) tracked.push_back(mount);
    return tracked;
}

float WeaponDelayBar::Value() const {
    if (!StatusBarViewer::AlliedWithOwner(*entity_)) return 0.0f;
    // Starting at 0 covers the case where no mount qualifies. Enabled mounts at 0.25 and 0.6 give
    // 0.6, even if a disabled one stands at 0.9.
    float largest = 0.0f;
    for (const WeaponMount* mount : mounts_) {
        if (!ReloadDisplaySelectors::IsMountEnabled(*mount)) continue;
        // A mount without a reload delay has no share to show (and would
        // divide by zero).
        if (mount->Definition().ReloadDelay < 1) continue;
        largest = std::max(largest, ReloadDisplaySelectors::ReloadRemainingFraction(*mount));
    }
    return largest;
}

const TypeInfo& WeaponDelayBar::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WeaponDelayBar>("WeaponDelayBar").Interface<CreatedListener>().Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
