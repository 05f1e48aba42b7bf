#pragma once

// Structures laid as a line of pieces between two nodes (a wall between two
// posts). SegmentBuilderConfig is the line settings of every structure that
// can be part of a line; its LinePiece remembers the nodes it was laid
// between, announces itself to them, and, as a node, keeps the pieces
// announced to it and (when the settings say so) takes them down with it.
// SegmentNode is the configuration of a structure a line may end at.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Footprints/LineChangeListener.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

// The node kind the defaults name.
inline constexpr const char* DefaultLineNodeKind = "line";

class SegmentBuilderConfig : public ComponentConfig {
public:
    // Kinds of node this structure can be laid to.
    std::set<std::string> NodeTypes{DefaultLineNodeKind};
    // The descriptor of the pieces laid between this structure and a node;
    // empty for this structure's own.
    std::string SegmentType;
    // How far placement looks for a node, in cells.
    int32_t MaximumRange = 5;
    // The pieces announced to this structure die when it is killed and go
    // when it leaves the world.
    bool PiecesFollowNode = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SegmentNode : public ComponentConfig {
public:
    std::set<std::string> NodeTypes{DefaultLineNodeKind};
    // The directions lines may leave the node in.
    std::vector<CellOffset> ConnectionOffsets{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// The runtime side of a SegmentNode: it keeps no state; placement reads its
// configuration.
class LineNode : public Object {
public:
    explicit LineNode(const SegmentNode* config) noexcept : config_(config) {}
    const SegmentNode& Config() const noexcept { return *config_; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SegmentNode* config_;
};

class LinePiece : public Object,
                  public LineChangeListener,
                  public AddedToWorldListener,
                  public RemovedFromWorldListener,
                  public KilledListener {
public:
    // The parents are those of the inits' LineParentNodesInit, when there is one.
    LinePiece(EntityInitContext& context, const SegmentBuilderConfig* config);

    const SegmentBuilderConfig& Config() const noexcept { return *config_; }
    // The parents that still exist, in the order given.
    std::vector<SimEntity*> ParentNodes() const;
    // Null until a piece is announced.
    const std::set<SimEntity*>* Pieces() const noexcept { return pieces_ ? &*pieces_ : nullptr; }

    void OnPieceAdded(SimEntity& node, SimEntity& piece) override;
    void OnPieceRemoved(SimEntity& node, SimEntity& piece) override;
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    void Killed(SimEntity& entity, SimEntity* attacker) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The pieces as they stand now, in ID order.
    std::vector<SimEntity*> PiecesInOrder() const;

    const SegmentBuilderConfig* config_;
    // Weak, so that a parent that has gone is seen as gone.
    std::vector<std::weak_ptr<SimEntity>> parentNodes_;
    std::optional<std::set<SimEntity*>> pieces_;
};

} // namespace Veltor::Common
