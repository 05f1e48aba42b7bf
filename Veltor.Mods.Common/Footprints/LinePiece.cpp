/*
 * Links each piece of a line to the nodes it was laid between. A piece takes its parents from its
 * creation values and, on entering the world, calls the LineChangeListeners of each parent not yet
 * destroyed; a LinePiece on that parent is such a listener and records the piece. Leaving the
 * world takes the same path to erase it. With PiecesFollowNode set, the recorded pieces are also
 * worked through from the node: its death kills them, and its removal destroys those not yet
 * disposed.
 */
#include "Veltor.Mods.Common/Footprints/LinePiece.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Footprints/LineParentNodesInit.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> SegmentBuilderConfig::Create(EntityInitContext& context) const {
    return std::make_unique<LinePiece>(context, this);
}

const TypeInfo& SegmentBuilderConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SegmentBuilderConfig>("SegmentBuilderConfig")
                                      .Base<ComponentConfig>()
                                      .Field("NodeTypes", &SegmentBuilderConfig::NodeTypes)
                                      .Field("SegmentType", &SegmentBuilderConfig::SegmentType)
                                      .Field("MaximumRange", &SegmentBuilderConfig::MaximumRange)
                                      .Field("PiecesFollowNode", &SegmentBuilderConfig::PiecesFollowNode)
                                      .Creatable();
    return info;
}

std::unique_ptr<Object> SegmentNode::Create(EntityInitContext&) const { return std::make_unique<LineNode>(this); }

const TypeInfo& SegmentNode::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SegmentNode>("SegmentNode")
                                      .Base<ComponentConfig>()
                                      .Field("NodeTypes", &SegmentNode::NodeTypes)
                                      .Field("ConnectionOffsets", &SegmentNode::ConnectionOffsets)
                                      .Creatable();
    return info;
}

const TypeInfo& LineNode::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LineNode>("LineNode");
    return info;
}

LinePiece::LinePiece(EntityInitContext& context, const SegmentBuilderConfig* config) : config_(config) {
    if (const LineParentNodesInit* parents = context.GetOrDefault<LineParentNodesInit>())
        for (SimEntity* node : parents->Resolve(context.World())) parentNodes_.push_back(node->weak_from_this());
}

std::vector<SimEntity*> LinePiece::ParentNodes() const {
    std::vector<SimEntity*> nodes;
    // A parent that no longer exists fails to lock and drops out. The lock lasts for one pass
    // only, so the returned pointers own nothing and are meant for immediate use.
    for (const std::weak_ptr<SimEntity>& node : parentNodes_)
        if (std::shared_ptr<SimEntity> live = node.lock()) nodes.push_back(live.get());
    return nodes;
}

void LinePiece::OnPieceAdded(SimEntity&, SimEntity& piece) {
    // The set is made on the first announcement, so Pieces() stays null for a node no line was
    // laid to. Once made it remains, even when empty.
    if (!pieces_) pieces_.emplace();
    pieces_->insert(&piece);
}

void LinePiece::OnPieceRemoved(SimEntity&, SimEntity& piece) {
    if (pieces_) pieces_->erase(&piece);
}

void LinePiece::AddedToWorld(SimEntity& entity) {
    for (SimEntity* node : ParentNodes()) {
        // A destroyed node can still lock while something else holds it, so it needs this test as
        // well.
        if (node->Destroyed()) continue;
        for (LineChangeListener& listener : node->All<LineChangeListener>()) listener.OnPieceAdded(*node, entity);
    }
}

void LinePiece::RemovedFromWorld(SimEntity& entity) {
    for (SimEntity* node : ParentNodes()) {
        if (node->Destroyed()) continue;
        for (LineChangeListener& listener : node->All<LineChangeListener>()) listener.OnPieceRemoved(*node, entity);
    }
    if (!config_->PiecesFollowNode || !pieces_) return;
    // PiecesInOrder returns a copy, so a piece that erases itself from pieces_ while being
    // destroyed does not disturb the loop.
    for (SimEntity* piece : PiecesInOrder())
        if (!piece->Disposed()) piece->Destroy();
}

void LinePiece::Killed(SimEntity&, SimEntity* attacker) {
    if (!config_->PiecesFollowNode || !pieces_) return;
    for (SimEntity* piece : PiecesInOrder()) KillEntity(*piece, attacker);
}

std::vector<SimEntity*> LinePiece::PiecesInOrder() const {
    // Callers must have checked pieces_ first. The set is ordered by address, which can differ
    // between runs; sorting by ID makes the order repeatable, so IDs 12, 7 and 9 are handled as 7,
    // 9, 12.
    std::vector<SimEntity*> pieces(pieces_->begin(), pieces_->end());
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const SimEntity* a, const SimEntity* b) { return a->ID() < b->ID(); });
    return pieces;
}

const TypeInfo& LinePiece::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LinePiece>("LinePiece")
                                      .Interface<LineChangeListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<KilledListener>();
    return info;
}

} // namespace Veltor::Common
