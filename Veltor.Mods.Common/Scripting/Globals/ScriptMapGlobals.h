#pragma once

// The global table through which map scripts ask about the map and the
// world's entities: entities in a circle or a box, by map name or all of
// them, cells (random, clamped, by distance), the map's extent, lobby
// options, and the shell map's pause. Its construction publishes every
// named map entity as a script global. Random cells come from the world's
// shared generator. Game thread only.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class GameSettings;
class GridMap;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class MapEntitySpawner;

class ScriptMapGlobals final : public ScriptGlobalTable {
public:
    // NullReferenceError for a world whose own entity keeps no
    // MapEntitySpawner.
    explicit ScriptMapGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptMapGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<SimEntity*> EntitiesInCircle(Int3Position centre, WorldLength radius, const ScriptValue& filter);
    std::vector<SimEntity*> EntitiesInBox(Int3Position corner1, Int3Position corner2, const ScriptValue& filter);
    Int3Position TopLeftPosition() const;
    Int3Position BottomRightPosition() const;
    PackedCell RandomCell();
    PackedCell RandomEdgeCell();
    PackedCell ClampToMap(PackedCell cell) const;
    // Every cell of the map by squared cell distance from the origin; cells
    // at one distance keep the map's order.
    std::vector<PackedCell> CellsByDistance(PackedCell origin, const ScriptValue& filter);
    // The first of the map's edge cells, taken nearest the cell first (by
    // whole-cell distance; equal distances keep the edge list's order), that
    // the filter keeps; nil when it keeps none.
    ScriptValue ClosestMatchingEdgeCell(PackedCell cell, const ScriptValue& filter);
    Int3Position CentreOfCell(PackedCell cell) const;
    std::string TerrainTypeOf(PackedCell cell) const;
    bool IsSingleHumanGame() const { return SingleHumanGameIn(*world_); }
    // Exactly one client of the world's session is not a bot.
    static bool SingleHumanGameIn(const SimulationWorld& world);
    bool IsShellMapPaused() const;
    // The option's value; an unknown id is logged and gives nil.
    ScriptValue LobbyOption(const std::string& id) const;
    std::string LobbyOptionOr(const std::string& id, const std::string& fallback) const;
    std::vector<SimEntity*> NamedEntities() const;
    // Nil for a name without an entity, or whose entity is destroyed.
    SimEntity* NamedEntity(const std::string& name) const;
    // Whether the entity's ID is one of those the map's entities took.
    bool IsNamedEntity(SimEntity* entity) const;
    std::vector<SimEntity*> EntitiesWhere(const ScriptValue& filter);
    std::vector<SimEntity*> AllEntities() const;
    // The world's entities whose tags hold the tag, in the world's order.
    std::vector<SimEntity*> EntitiesWithTag(const std::string& tag) const;

    // The cells sorted stably by squared distance from the origin (a
    // counting sort; ties keep the input order).
    static std::vector<PackedCell> SortByDistance(const std::vector<PackedCell>& cells, PackedCell origin);

private:
    std::vector<SimEntity*> Filtered(const std::vector<SimEntity*>& entities, const ScriptValue& filter) const;
    const std::optional<std::string>* FindLobbyOption(const std::string& id) const;

    const MapEntitySpawner* spawner_;
    SimulationWorld* world_;
    const GameSettings* settings_;
};

} // namespace Veltor::Common
