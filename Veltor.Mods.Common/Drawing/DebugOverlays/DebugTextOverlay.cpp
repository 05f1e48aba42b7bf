#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> DebugTextOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<DebugTextOverlay>(context.Entity(), *this);
}

const TypeInfo& DebugTextOverlayConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DebugTextOverlayConfig>("DebugTextOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Font", &DebugTextOverlayConfig::Font)
                                      .Creatable();
    return info;
}

// The texts are drawn in the font of the world's overlay settings, so the
// configuration gives nothing the overlay keeps.
DebugTextOverlay::DebugTextOverlay(const SimEntity& entity, const DebugTextOverlayConfig&) : entity_(&entity) {
    int32_t rows = 1;
    if (const EntityDescriptor* descriptor = entity.Descriptor())
        if (const FootprintComponentConfig* footprint = descriptor->Configs().Get<FootprintComponentConfig>())
            rows = footprint->PatternSize.Y;
    textOffset_ = Int3Offset(0, 512 * rows, 0);
}

void DebugTextOverlay::Created(SimEntity& entity) {
    const SimEntity* worldEntity = entity.World().WorldEntity();
    options_ = worldEntity != nullptr ? worldEntity->GetOrDefault<DebugTextOverlaySettings>() : nullptr;
    label_ = entity.ToString();
}

std::shared_ptr<DrawItemProducer> DebugTextOverlay::Texts() const {
    const TextFace* font = options_ != nullptr ? options_->OverlayFont() : nullptr;
    const ColourLookup& colours = options_ != nullptr ? options_->OverlayColours() : FixedTextColours::Default();
    return std::make_shared<EntityLabelProducer>(*this, font, colours);
}

bool DebugTextOverlay::LabelShown() const { return options_ != nullptr && options_->OverlayEnabled(); }

Int3Position DebugTextOverlay::Centre() const { return entity_->CenterPosition(); }

ArgbColor DebugTextOverlay::OwnerColour() const {
    const ParticipantObject* owner = entity_->Owner();
    return owner != nullptr ? owner->Colour() : ArgbColor(0xFFFFFFFFu);
}

std::optional<std::string> DebugTextOverlay::UnfinishedActionName() const {
    const std::shared_ptr<EntityAction> action = entity_->CurrentAction();
    if (action == nullptr) return std::nullopt;
    return fmt::format("{}{}", action->Type().Name(), ActionSuffix);
}

bool DebugTextOverlay::OwnerSeesDetails() const {
    const ParticipantObject* owner = entity_->Owner();
    return owner != nullptr && owner->IsBot();
}

RenderableList DebugTextOverlay::OverlayRenderables(const SimEntity&, WorldRenderer&) { return Texts()->Items(); }

const TypeInfo& DebugTextOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DebugTextOverlay>("DebugTextOverlay")
                                      .Interface<CreatedListener>()
                                      .Interface<OverlayProvider>();
    return info;
}

} // namespace Veltor::Common
