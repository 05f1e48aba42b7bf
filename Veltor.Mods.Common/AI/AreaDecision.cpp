/*
 * Loads area decisions from content and turns positions, entities or frozen images into one score
 * for a participant. Loading fills the fields, considerations included, and then checks the
 * ranges. The rating methods go through the considerations and add what RateEntity and RateImage
 * return, with RelationValue supplying the stance they compare; an entity that matches two
 * considerations therefore counts twice. Only RateArea searches the world itself, using each
 * consideration's own Radius.
 */
#include "Veltor.Mods.Common/AI/AreaDecision.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The stance is the participant's toward the owner, not the reverse, and the enum's number is what
// Relation is compared with.
int32_t RelationValue(const ParticipantObject& participant, const ParticipantObject* owner) {
    return static_cast<int32_t>(participant.StanceToward(owner));
}

AreaDecision AreaDecision::Load(const TextNode& node) {
    AreaDecision decision;
    TypedObjectLoader::LoadFieldsFromTextNode(decision, node);
    // The checks follow the loading, so omitted fields are judged by their defaults and the
    // message can name the CommandName just read.
    if (decision.CoarseRadius < 1 || decision.FineRadius < 1)
        throw ContentError(fmt::format("The area decision '{}' needs scan radii of at least 1 (coarse {}, fine {}).",
                                       decision.CommandName, decision.CoarseRadius, decision.FineRadius));
    if (decision.ScanDelayMax < decision.ScanDelayMin)
        throw ContentError(
            fmt::format("The area decision '{}' has a scan delay range {}..{} that ends before it starts.",
                        decision.CommandName, decision.ScanDelayMin, decision.ScanDelayMax));
    return decision;
}

std::vector<AreaConsideration> AreaDecision::LoadConsiderations(const TextNode& node) {
    std::vector<AreaConsideration> considerations;
    for (const TextEntry& entry : node.Children()) {
        const std::string_view key = entry.Key().View();
        // The key is cut at the first '@', so "Consideration@near" matches. Without an '@', find
        // returns npos and substr keeps the whole key, so a plain "Consideration" matches too,
        // while "Considerations" does not.
        if (key.substr(0, key.find('@')) != ConsiderationKey) continue;
        AreaConsideration consideration;
        TypedObjectLoader::LoadFieldsFromTextNode(consideration, entry.Node());
        considerations.push_back(std::move(consideration));
    }
    return considerations;
}

int32_t AreaDecision::NextScanDelay(SimulationWorld& world) const {
    return world.LocalRandom().Next(ScanDelayMin, ScanDelayMax);
}

int32_t AreaDecision::RateArea(SimulationWorld& world, Int3Position position,
                               const ParticipantObject& participant) const {
    const GridMap* map = world.Map();
    if (map == nullptr || !map->Contains(map->CellOfPosition(position))) return 0;
    const SimEntity* own = participant.ParticipantEntity();
    // The frozen images are read from a layer on the participant's own entity. Without that entity
    // or layer the rating counts live entities alone.
    const FrozenImageLayer* layer = own == nullptr ? nullptr : own->GetOrDefault<FrozenImageLayer>();
    int32_t sum = 0;
    for (const AreaConsideration& consideration : Considerations) {
        for (SimEntity* entity : world.FindEntitiesInCircle(position, consideration.Radius))
            sum += consideration.RateEntity(entity, RelationValue(participant, entity->Owner()), participant);
        if (layer == nullptr) continue;
        // Images are looked up by the cells of two opposite corners, not by a circle as the
        // entities are. With Radius 5120 around (10240, 10240) the corners are (5120, 5120) and
        // (15360, 15360), so an image near a corner can count although it lies farther away than
        // Radius.
        const Int3Offset reach(consideration.Radius, consideration.Radius, 0);
        for (FrozenImage* image :
             layer->InRegion(map->CellOfPosition(position - reach), map->CellOfPosition(position + reach), true))
            sum += consideration.RateImage(image, RelationValue(participant, image->Owner()), participant);
    }
    return sum;
}

// Radius plays no part here or in RateImages: the caller has already chosen the candidates. Null
// entries are skipped, and an entity listed twice counts twice.
int32_t AreaDecision::RateEntities(std::span<SimEntity* const> entities, const ParticipantObject& participant) const {
    int32_t sum = 0;
    for (const AreaConsideration& consideration : Considerations)
        for (SimEntity* entity : entities)
            if (entity != nullptr)
                sum += consideration.RateEntity(entity, RelationValue(participant, entity->Owner()), participant);
    return sum;
}

int32_t AreaDecision::RateImages(std::span<FrozenImage* const> images, const ParticipantObject& participant) const {
    int32_t sum = 0;
    for (const AreaConsideration& consideration : Considerations)
        for (FrozenImage* image : images)
            if (image != nullptr && image->Owner() != nullptr && image->Shown())
                sum += consideration.RateImage(image, RelationValue(participant, image->Owner()), participant);
    return sum;
}

const TypeInfo& AreaDecision::StaticType() {
    using C = AreaDecision;
    // Considerations come from many entries of the node, not from one, so the field names its own
    // loader. The name given to CustomLoader has to match the one registered with Loader.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("AreaDecision")
            .Field("CommandName", &C::CommandName)
            .Field("Considerations", &C::Considerations, FieldOptions::CustomLoader("LoadConsiderations"))
            .Field("MinimumRating", &C::MinimumRating)
            .Field("CoarseRadius", &C::CoarseRadius)
            .Field("FineRadius", &C::FineRadius)
            .Field("ScanDelayMin", &C::ScanDelayMin)
            .Field("ScanDelayMax", &C::ScanDelayMax)
            .Loader("LoadConsiderations", &C::LoadConsiderations);
    return info;
}

} // namespace Veltor::Common
