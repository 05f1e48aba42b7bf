/*
 * Turns the hit point settings of an entity kind into the Health component of each new entity, and
 * refuses rules in which such a kind has no hit shape. The map editor's slider writes the same
 * HealthInit that Create later hands to Health, so the two meet only through that init. The entity
 * panel gets its rows by wrapping the sliders of EditorOptions.
 */
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/HitShapeConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"

#include <memory>
#include <string>

namespace Veltor::Common {

std::unique_ptr<Object> HealthConfig::Create(EntityInitContext& context) const {
    // Health keeps a pointer to this config, so the config must outlive every component made here.
    return std::make_unique<Health>(this, context.GetOrDefault<HealthInit>());
}

void HealthConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) {
    // Without a descriptor there is nothing to check, so such an owner passes.
    if (owner.Descriptor == nullptr || owner.Descriptor->HasConfig<HitShapeConfig>()) return;
    throw ContentError(std::string(MissingHitShapeMessage));
}

std::vector<EditorOption> HealthConfig::EditorOptionsFor(const EntityDescriptor&, WorldRenderer&) const {
    std::vector<EditorOption> options;
    for (auto&& option : EditorOptions()) options.emplace_back(std::move(option));
    return options;
}

std::vector<EditorSliderOption> HealthConfig::EditorOptions() const {
    EditorSliderOption slider;
    slider.Label = std::string(SliderLabel);
    slider.DisplayOrder = EditorOrder;
    slider.Minimum = 0.0F;
    slider.Maximum = 100.0F;
    slider.Ticks = 5;
    // Reads the effective value rather than the stored percentage: a slider set to 0 reads back as
    // 1.
    slider.Getter = [](const EntityInitValues& entity) {
        const HealthInit* init = entity.GetOrDefault<HealthInit>();
        return init == nullptr ? 100.0F : static_cast<float>(init->Value());
    };
    slider.Setter = [](EntityInitValues& entity, float value) {
        // Old inits go first so that the entity ends with exactly one HealthInit. AllowZero is
        // false, so the slider's lowest position still starts the entity from 1 percent.
        entity.RemoveAll<HealthInit>();
        entity.Add(std::make_shared<HealthInit>(SaturatingCast<int32_t>(value), false));
    };
    return {std::move(slider)};
}

const TypeInfo& HealthConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HealthConfig>("HealthConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<EditorOptionProvider>()
                                      .Interface<HitPointsConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("HitPoints", &HealthConfig::HitPoints)
                                      .Field("NotifyAttacker", &HealthConfig::NotifyAttacker)
                                      .Field("EditorOrder", &HealthConfig::EditorOrder)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
