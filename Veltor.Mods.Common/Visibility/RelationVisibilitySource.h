#pragma once

// A ranged source registered only with the participants whose stance,
// seen from the entity's owner, lies within ValidRelations: by default a
// source of concealment that hides the area around its entity from them;
// derived sources choose another kind. Its range is the configured one
// scaled by the entity's range modifiers, read anew at every range
// computation.

#include "Veltor.Mods.Common/Visibility/RangedVisibilitySource.h"
#include "Veltor.Mods.Common/Visibility/RelationVisibilitySourceConfig.h"

#include <vector>

namespace Veltor::Common {

class RangeModifierSource;

class RelationVisibilitySource : public RangedVisibilitySource {
public:
    explicit RelationVisibilitySource(const RelationVisibilitySourceConfig& config);

    const RelationVisibilitySourceConfig& RelationConfig() const noexcept { return *config_; }
    // Whether the source registers with the participant.
    bool AppliesTo(const SimEntity& entity, const ParticipantObject& participant) const;

    int32_t Range() const override;
    void AddTo(SimEntity& entity, ParticipantObject& participant, std::span<const MapCoord> cells) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    RelationVisibilitySource(const RelationVisibilitySourceConfig& config, VisionSourceKind kind);

    void OnCreated(SimEntity& entity) override;

private:
    const RelationVisibilitySourceConfig* config_;
    std::vector<const RangeModifierSource*> rangeModifiers_;
};

} // namespace Veltor::Common
