#pragma once

// Diagnostic text over an entity while the world's debug text overlay is
// on: its label above the entity, its current action at its centre and,
// for a computer owner, a line of AI information below it, in the owner's
// colour and the overlay's font. The label is the entity's own text until
// something hands another; the AI gives no line yet. The texts sit half a
// cell per footprint row above and below the centre (one row without a
// footprint).

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityLabelProducer.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class DebugTextOverlaySettings;

class DebugTextOverlay final : public Object, public CreatedListener, public EntityLabelSource, public OverlayProvider {
public:
    static constexpr const char* ActionSuffix = " ...";

    DebugTextOverlay(const SimEntity& entity, const DebugTextOverlayConfig& config);

    const std::string& Label() const noexcept { return label_; }
    void SetLabel(std::string label) { label_ = std::move(label); }
    Int3Offset TextOffset() const noexcept { return textOffset_; }

    // The texts, while the overlay is on.
    std::shared_ptr<DrawItemProducer> Texts() const;

    void Created(SimEntity& entity) override;

    bool LabelShown() const override;
    std::string LabelText() const override { return label_; }
    Int3Offset LabelOffset() const override { return textOffset_; }
    Int3Position Centre() const override;
    ArgbColor OwnerColour() const override;
    std::optional<std::string> UnfinishedActionName() const override;
    bool OwnerSeesDetails() const override;
    std::optional<std::pair<std::string, std::string>> DetailEntry() const override { return std::nullopt; }

    bool Partitioned() const override { return true; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SimEntity* entity_;
    const DebugTextOverlaySettings* options_ = nullptr;
    std::string label_;
    Int3Offset textOffset_;
};

} // namespace Veltor::Common
