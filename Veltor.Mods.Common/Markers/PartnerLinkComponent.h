#pragma once

// Pairs an entity with another entity of this component that lies in the
// same marked area of the world: the areas are the area templates of the
// world's own descriptor (AreaTemplateConfig, their 'o' cells). When the
// entity is created, the first template (descriptor order) whose 'o' cells
// hold its probe cell is its area; at the end of that frame, the first other
// entity of the world's order whose probe cell lies in the area becomes its
// partner, and the partner's link cell is remembered. The link is one-sided
// when it is made: the first entity of a pair learns of the second only
// through SetPartnerCell or a later search. An entity in no area gets no
// partner and queues nothing.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class AreaTemplateConfig;

class PartnerLinkComponentConfig final : public ComponentConfig {
public:
    // The link cell is the entity's cell plus this offset.
    CellOffset LinkOffset;
    // Handed on unchanged to whoever reads the link.
    int32_t KindValue = 2;
    // The cell tested against the areas is the entity's cell plus this offset.
    CellOffset ProbeOffset;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class PartnerLinkComponent final : public Object, public CreatedListener {
public:
    explicit PartnerLinkComponent(const PartnerLinkComponentConfig& config) : config_(&config) {}

    const PartnerLinkComponentConfig& Config() const noexcept { return *config_; }
    int32_t KindValue() const noexcept { return config_->KindValue; }
    // Fixed when the entity is created; moving does not change it.
    PackedCell LinkCell() const noexcept { return linkCell_; }
    const std::optional<PackedCell>& PartnerCell() const noexcept { return partnerCell_; }
    void SetPartnerCell(std::optional<PackedCell> cell) noexcept { partnerCell_ = cell; }

    // Takes the link cell, then FindPartner.
    void Created(SimEntity& entity) override;
    void FindPartner(SimEntity& entity);
    // The first area template of the world's own descriptor whose 'o' cells
    // hold the cell; null when none does (or the world has no entity).
    static const AreaTemplateConfig* AreaAt(const SimulationWorld& world, PackedCell cell);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Null for an entity with no position.
    static std::optional<PackedCell> ProbeCellOf(const SimEntity& entity, const PartnerLinkComponent& link);

    const PartnerLinkComponentConfig* config_;
    PackedCell linkCell_;
    std::optional<PackedCell> partnerCell_;
};

} // namespace Veltor::Common
