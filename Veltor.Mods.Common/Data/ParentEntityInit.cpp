/*
 * Links a new entity to its parent by a weak pointer and an ID. The pointer serves while the
 * parent lives; the ID serves afterwards and is the part that is saved.
 */
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <optional>

namespace Veltor::Common {

// weak_from_this is empty unless a shared_ptr already owns the parent; Resolve then goes by the
// ID.
ParentEntityInit::ParentEntityInit(SimEntity& parent) : ParentId(parent.ID()), parent_(parent.weak_from_this()) {}

SimEntity* ParentEntityInit::Resolve(const SimulationWorld& world) const {
    // The lock ends with this statement, so the returned pointer does not keep the entity alive.
    if (const auto parent = parent_.lock()) return parent.get();
    return world.GetEntityById(ParentId);
}

void ParentEntityInit::Initialize(const TextNode& node) {
    const SharedText& text = node.Value();
    ParentId = TypedObjectLoader::ParseFieldValueAs<uint32_t>(
        "ParentId", text.HasValue() ? std::optional<std::string_view>(text.View()) : std::nullopt);
    // Without this, Resolve could still return the earlier parent instead of the one just loaded.
    parent_.reset();
}

TextNode ParentEntityInit::Save() const { return TextNode(SharedText(TypedObjectSaver::FormatValueAsText(ParentId))); }

std::unique_ptr<Object> ParentEntityInit::CreateEmpty() { return std::unique_ptr<Object>(new ParentEntityInit()); }

const TypeInfo& ParentEntityInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParentEntityInit>("ParentEntityInit")
                                      .Base<EntityInit>()
                                      .Field("ParentId", &ParentEntityInit::ParentId)
                                      .Factory(&ParentEntityInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
