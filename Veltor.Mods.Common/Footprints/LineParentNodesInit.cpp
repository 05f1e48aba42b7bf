/*
 * Holds the parent nodes of a line as entity ids that can be loaded and saved as text, and turns
 * them into entities on request. Resolve prefers entity pointers already held and otherwise looks
 * the ids up in the world.
 */
#include "Veltor.Mods.Common/Footprints/LineParentNodesInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <optional>

namespace Veltor::Common {

std::vector<SimEntity*> LineParentNodesInit::Resolve(const SimulationWorld& world) const {
    if (!nodes_.empty()) return nodes_;
    std::vector<SimEntity*> nodes;
    // Ids the world does not find are skipped, so the result can be shorter than NodeIds, or
    // empty.
    for (uint32_t id : NodeIds)
        if (SimEntity* e = world.GetEntityById(id)) nodes.push_back(e);
    return nodes;
}

void LineParentNodesInit::Initialize(const TextNode& node) {
    const SharedText& text = node.Value();
    NodeIds = TypedObjectLoader::ParseFieldValueAs<std::vector<uint32_t>>(
        "NodeIds", text.HasValue() ? std::optional<std::string_view>(text.View()) : std::nullopt);
    // Pointers held from before would win over the ids just read, so they are dropped.
    nodes_.clear();
}

TextNode LineParentNodesInit::Save() const {
    // Only the ids are written, not the held pointers.
    return TextNode(SharedText(TypedObjectSaver::FormatValueAsText(NodeIds)));
}

std::unique_ptr<Object> LineParentNodesInit::CreateEmpty() {
    return std::unique_ptr<Object>(new LineParentNodesInit());
}

const TypeInfo& LineParentNodesInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LineParentNodesInit>("LineParentNodesInit")
                                      .Base<EntityInit>()
                                      .Field("NodeIds", &LineParentNodesInit::NodeIds)
                                      .Factory(&LineParentNodesInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
