/*
 * Answers map scripts' questions about one world: its entities, its cells, its lobby options and
 * its session. The constructor finds the spawner that records the map's named entities and
 * publishes those as globals; later queries read through the pointers stored then, so world and
 * spawner must outlive the table. Filtered queries first gather a complete list in C++ and then
 * pass it through the script's function, held by a QueryFilter. Map queries go through QueriedMap,
 * which turns a missing map into an error.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptMapGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Markers/EntityTagsComponent.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawner.h"
#include "Veltor.Mods.Common/MatchOptions/RulesLobbyOption.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Veltor::Common {
namespace {

// A script's filter for the length of one query: nil keeps everything.
class QueryFilter {
public:
    // A nil value leaves function_ empty, so no reference is taken and the destructor has nothing
    // to release.
    explicit QueryFilter(const ScriptValue& value) {
        if (!value.IsNil()) function_.emplace(ScriptFunction::CopyReference(value));
    }
    // Disposing in the destructor releases the reference on every way out of a query, including an
    // exception thrown while the filter runs.
    ~QueryFilter() {
        if (function_) function_->Dispose();
    }
    // A copy would lead to a second Dispose for a single CopyReference.
    QueryFilter(const QueryFilter&) = delete;
    QueryFilter& operator=(const QueryFilter&) = delete;
    // Null means no filter. The pointer leads into this object, so callers keep the QueryFilter as
    // a named local until the filtering is done.
    const ScriptFunction* Get() const noexcept { return function_ ? &*function_ : nullptr; }

private:
    std::optional<ScriptFunction> function_;
};

// What a script's text may put into a log line: a bounded length and no
// control characters.
std::string LoggableOptionId(std::string_view text) {
    // The limit counts bytes of the input, before control characters are dropped. An id of 70
    // letters gives its first 64 and three dots, 67 characters in all.
    constexpr std::size_t MaxLength = 64;
    std::string kept;
    for (char c : text.substr(0, MaxLength)) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up would compare as
        // negative, fall below 0x20 and be dropped along with the control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) kept += c;
    }
    if (text.size() > MaxLength) kept += "...";
    return kept;
}

// Gives callers a reference, so none of them has to test for null; a world without a map ends the
// query with an exception instead.
GridMap& QueriedMap(const SimulationWorld& world) {
    GridMap* map = world.Map();
    if (map == nullptr) throw InvalidOperationError("The world has no map.");
    return *map;
}

} // namespace

// Throws before any global is registered if the world has no entity of its own or that entity has
// no spawner. The other methods therefore use spawner_ without a test.
ScriptMapGlobals::ScriptMapGlobals(ScriptContext& context)
    : ScriptGlobalTable(context), spawner_(nullptr), world_(&context.World()),
      settings_(&context.World().GameSettingsSection()) {
    SimEntity* worldEntity = world_->WorldEntity();
    spawner_ = worldEntity != nullptr ? worldEntity->GetOrDefault<MapEntitySpawner>() : nullptr;
    if (spawner_ == nullptr) throw NullReferenceError("The world keeps no record of the map's entities.");
    // Runs once, so names the spawner might record after this point do not become globals. The
    // context receives plain pointers, which do not keep the entities alive.
    for (const auto& [name, entity] : spawner_->SpawnedByName()) context.RegisterGlobal(name, entity.get());
}

std::unique_ptr<ScriptMapGlobals> ScriptMapGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptMapGlobals>(context);
}

// Shared last step of the entity queries. The filter's reference lives just for this call, and the
// result holds plain pointers without ownership.
std::vector<SimEntity*> ScriptMapGlobals::Filtered(const std::vector<SimEntity*>& entities,
                                                   const ScriptValue& filter) const {
    QueryFilter predicate(filter);
    return FilteredByScript(entities, predicate.Get());
}

std::vector<SimEntity*> ScriptMapGlobals::EntitiesInCircle(Int3Position centre, WorldLength radius,
                                                           const ScriptValue& filter) {
    return Filtered(world_->FindEntitiesInCircle(centre, radius.Length), filter);
}

// Needs the cell index, and throws when the world has none rather than returning an empty list
// that a script could take for an empty box.
std::vector<SimEntity*> ScriptMapGlobals::EntitiesInBox(Int3Position corner1, Int3Position corner2,
                                                        const ScriptValue& filter) {
    CellIndexService* index = world_->CellIndex();
    if (index == nullptr) throw InvalidOperationError("The world keeps no entity index.");
    return Filtered(index->EntitiesInBox(corner1, corner2), filter);
}

Int3Position ScriptMapGlobals::TopLeftPosition() const { return QueriedMap(*world_).TopLeftBound(); }

Int3Position ScriptMapGlobals::BottomRightPosition() const { return QueriedMap(*world_).BottomRightBound(); }

// Drawing from the shared generator moves its sequence on, so an extra or missing call changes the
// numbers that its later users get.
PackedCell ScriptMapGlobals::RandomCell() { return QueriedMap(*world_).ChooseRandomCell(world_->SharedRandom()); }

PackedCell ScriptMapGlobals::RandomEdgeCell() {
    return QueriedMap(*world_).ChooseRandomEdgeCell(world_->SharedRandom());
}

PackedCell ScriptMapGlobals::ClampToMap(PackedCell cell) const { return QueriedMap(*world_).ClampCell(cell); }

// Works in three passes: measure the squared distances, turn their counts into start positions,
// then place the cells. Squared distances are whole numbers and order cells just as true distances
// do, so no root is needed. Time and memory grow with the farthest squared distance as well as
// with the number of cells; an empty input gives an empty result.
std::vector<PackedCell> ScriptMapGlobals::SortByDistance(const std::vector<PackedCell>& cells, PackedCell origin) {
    std::vector<int64_t> distances;
    distances.reserve(cells.size());
    int64_t farthest = 0;
    for (PackedCell cell : cells) {
        // Widened to 64 bits before subtracting, so that neither the difference nor the sum of
        // squares is computed in 32 bits.
        const int64_t dx = int64_t(cell.X()) - origin.X();
        const int64_t dy = int64_t(cell.Y()) - origin.Y();
        distances.push_back(dx * dx + dy * dy);
        farthest = std::max(farthest, distances.back());
    }
    // Counting sort: one slot per squared distance, filled in input order.
    std::vector<std::size_t> starts(static_cast<std::size_t>(farthest) + 2, 0);
    // Counts are stored one slot above their distance, so that the running sum below leaves in
    // starts[d] the number of cells nearer than d. That shift is why the vector has farthest + 2
    // slots.
    for (int64_t d : distances) ++starts[static_cast<std::size_t>(d) + 1];
    // For the distances 4, 1, 1 the counts 0, 0, 2, 0, 0, 1 become 0, 0, 2, 2, 2, 3: distance 1
    // starts at index 0 and distance 4 at index 2.
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    std::vector<PackedCell> sorted(cells.size());
    // The increment moves the start to the next free place for that distance, which keeps ties in
    // input order. With distances 4, 1, 1 the first cell goes to index 2, the second to 0 and the
    // third to 1.
    for (std::size_t i = 0; i < cells.size(); ++i) sorted[starts[static_cast<std::size_t>(distances[i])]++] = cells[i];
    return sorted;
}

// Sorts before filtering, so the script's function is handed a list that already runs from near to
// far.
std::vector<PackedCell> ScriptMapGlobals::CellsByDistance(PackedCell origin, const ScriptValue& filter) {
    std::vector<PackedCell> cells;
    CellRegion::Enumerator walk(QueriedMap(*world_).AllCells());
    while (walk.MoveNext()) cells.push_back(walk.Current());
    QueryFilter predicate(filter);
    return FilteredByScript(SortByDistance(cells, origin), predicate.Get());
}

ScriptValue ScriptMapGlobals::ClosestMatchingEdgeCell(PackedCell cell, const ScriptValue& filter) {
    std::vector<PackedCell> edges = QueriedMap(*world_).EdgeCells();
    // Whole-cell lengths tie often. A plain std::sort leaves the order of ties unspecified, so the
    // chosen cell could differ between standard libraries; the stable sort prevents that.
    std::stable_sort(edges.begin(), edges.end(), [cell](PackedCell a, PackedCell b) {
        return cell.Difference(a).Length() < cell.Difference(b).Length();
    });
    QueryFilter predicate(filter);
    // The whole sorted list goes through the filter, not just the cells up to the first match, so
    // a filter with side effects should not count on an early stop.
    const std::vector<PackedCell> kept = FilteredByScript(edges, predicate.Get());
    if (kept.empty()) return ScriptValue();
    // Converted by hand because the method returns a ScriptValue: a PackedCell return type would
    // have no way to express nil.
    return ScriptValueConversions::ToScriptValue(kept.front(), *Context().Runtime(), &Context());
}

Int3Position ScriptMapGlobals::CentreOfCell(PackedCell cell) const { return QueriedMap(*world_).CellCentre(cell); }

// Resolves the name in two steps, from the cell to a terrain index and from the index to the name
// in the map's tile set. The result is a copy the caller owns.
std::string ScriptMapGlobals::TerrainTypeOf(PackedCell cell) const {
    const GridMap& map = QueriedMap(*world_);
    return std::string(map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell)));
}

// Bots do not count: one human with three bots gives true, two humans give false. A world without
// a command manager or session gives false as well.
bool ScriptMapGlobals::SingleHumanGameIn(const SimulationWorld& world) {
    const WorldCommandManager* manager = world.CommandManager();
    const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
    return session != nullptr && session->NonBotClients().size() == 1;
}

// Both conditions have to hold, so the freeze setting has no effect on the answer in a world of
// another kind. The setting is read anew on each call.
bool ScriptMapGlobals::IsShellMapPaused() const {
    return world_->Kind() == WorldKind::MenuBackground && settings_->FreezeMenuBackground;
}

// The result has three states: null when no option has the id, a pointer to an empty optional when
// the option holds no value, and a pointer to the value otherwise. The first option with a
// matching id wins. The constructor has already refused a world without an entity of its own, so
// that pointer is not tested again.
const std::optional<std::string>* ScriptMapGlobals::FindLobbyOption(const std::string& id) const {
    SimEntity* worldEntity = world_->WorldEntity();
    for (const RulesLobbyOption& option : worldEntity->All<RulesLobbyOption>())
        if (option.Config().OptionId == id) return &option.ChosenValue();
    return nullptr;
}

ScriptValue ScriptMapGlobals::LobbyOption(const std::string& id) const {
    const std::optional<std::string>* value = FindLobbyOption(id);
    if (value == nullptr) {
        // The id is script text, so it passes through LoggableOptionId first; a line break in it
        // could otherwise forge a separate log line.
        WriteLogLine(ScriptContext::LogChannel,
                     fmt::format("A script asked for the unknown lobby option '{}'.", LoggableOptionId(id)));
        return ScriptValue();
    }
    // A known option without a value also gives nil, but without the log line, which is kept for
    // unknown ids.
    return value->has_value() ? ScriptValue::String(**value) : ScriptValue();
}

// Treats an unknown id and an option without a value alike, and logs neither, since the caller has
// supplied an answer for both.
std::string ScriptMapGlobals::LobbyOptionOr(const std::string& id, const std::string& fallback) const {
    const std::optional<std::string>* value = FindLobbyOption(id);
    return value != nullptr && value->has_value() ? **value : fallback;
}

// Takes the records as they stand, without the test for disposed or destroyed entities that
// NamedEntity makes.
std::vector<SimEntity*> ScriptMapGlobals::NamedEntities() const {
    std::vector<SimEntity*> entities;
    for (const auto& [name, entity] : spawner_->SpawnedByName()) entities.push_back(entity.get());
    return entities;
}

SimEntity* ScriptMapGlobals::NamedEntity(const std::string& name) const {
    const std::shared_ptr<SimEntity>* entity = spawner_->SpawnedByName().Find(name);
    // The order matters: the record and then its pointer must be known to exist before the
    // entity's own flags can be read.
    if (entity == nullptr || *entity == nullptr || (*entity)->Disposed() || (*entity)->Destroyed()) return nullptr;
    return entity->get();
}

// Compares IDs instead of searching the names, which relies on the named entities having taken one
// unbroken run of IDs that ends at LastSpawnedId. The answer stays true for such an entity after
// its destruction.
bool ScriptMapGlobals::IsNamedEntity(SimEntity* entity) const {
    if (entity == nullptr) return false;
    const int64_t highest = spawner_->LastSpawnedId();
    const int64_t id = entity->ID();
    if (id > highest) return false;
    // With a highest ID of 12 and 5 named entities, 12 - 5 = 7, so the IDs 8 to 12 pass and 7 does
    // not. The cast keeps the subtraction signed, which matters if the count exceeds the highest
    // ID.
    return highest - static_cast<int64_t>(spawner_->SpawnedByName().Count()) < id;
}

// Unlike the circle and box queries, this one refuses nil, as AllEntities already serves scripts
// that want no filter. The list is complete before the filter first runs, so a filter that adds
// entities does not disturb the walk over the world's table.
std::vector<SimEntity*> ScriptMapGlobals::EntitiesWhere(const ScriptValue& filter) {
    if (filter.IsNil()) throw ArgumentNullError("filter");
    return Filtered(AllEntities(), filter);
}

std::vector<SimEntity*> ScriptMapGlobals::AllEntities() const {
    std::vector<SimEntity*> entities;
    for (const auto& [id, entity] : world_->EntitiesById()) entities.push_back(entity.get());
    return entities;
}

std::vector<SimEntity*> ScriptMapGlobals::EntitiesWithTag(const std::string& tag) const {
    std::vector<SimEntity*> tagged;
    for (const auto& [id, entity] : world_->EntitiesById()) {
        // Entities without a tags component are passed over, even when the tag asked for is empty.
        const EntityTagsComponent* tags = entity->GetOrDefault<EntityTagsComponent>();
        if (tags != nullptr && tags->HasTag(tag)) tagged.push_back(entity.get());
    }
    return tagged;
}

const TypeInfo& ScriptMapGlobals::StaticType() {
    using T = ScriptMapGlobals;
    // Built once, on the first call. A ScriptValue() default makes a filter optional for scripts;
    // EntitiesWhere has none because it rejects nil. The first string of a documentation marker
    // repeats a bound name, so the two have to change together. SortByDistance and
    // SingleHumanGameIn are left unbound and serve C++ callers alone.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptMapGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{
                "EntitiesInCircle",
                "The entities within the radius of the centre that the filter accepts (every one without a filter)."})
            .Marker(FieldDocumentationText{
                "EntitiesInBox",
                "The entities in the box between the two corners that the filter accepts (every one without a filter)."})
            .Marker(
                FieldDocumentationText{"TopLeftPosition", "The position of the top left corner of the playable map."})
            .Marker(FieldDocumentationText{"BottomRightPosition",
                                           "The position of the bottom right corner of the playable map."})
            .Marker(FieldDocumentationText{"RandomCell",
                                           "A cell of the playable map, drawn from the match's shared random numbers."})
            .Marker(FieldDocumentationText{
                "RandomEdgeCell",
                "A cell on the edge of the playable map, drawn from the match's shared random numbers."})
            .Marker(FieldDocumentationText{"ClampToMap", "The cell of the playable map nearest the given cell."})
            .Marker(FieldDocumentationText{"CellsByDistance",
                                           "The map's cells the filter accepts, nearest the origin first."})
            .Marker(
                FieldDocumentationText{"ClosestMatchingEdgeCell",
                                       "The edge cell nearest the cell that the filter accepts; nil when none does."})
            .Marker(FieldDocumentationText{"CentreOfCell", "The position at the centre of the cell."})
            .Marker(FieldDocumentationText{"TerrainTypeOf", "The name of the terrain type of the cell."})
            .Marker(
                FieldDocumentationText{"IsSingleHumanGame", "Whether only one human player takes part in the match."})
            .Marker(FieldDocumentationText{"IsShellMapPaused", "Whether the menu's background map is paused."})
            .Marker(FieldDocumentationText{"LobbyOption",
                                           "The value of the lobby option of the id; nil for an unknown id."})
            .Marker(FieldDocumentationText{
                "LobbyOptionOr", "The value of the lobby option of the id, or the fallback for an unknown id."})
            .Marker(FieldDocumentationText{"NamedEntities", "The entities the map places under a name."})
            .Marker(FieldDocumentationText{
                "NamedEntity", "The entity the map placed under the name; nil when it is not there any more."})
            .Marker(FieldDocumentationText{"IsNamedEntity", "Whether the entity is one the map placed under a name."})
            .Marker(FieldDocumentationText{"EntitiesWhere", "The entities of the world that the filter accepts."})
            .Marker(FieldDocumentationText{"AllEntities", "Every entity of the world."})
            .Marker(FieldDocumentationText{"EntitiesWithTag", "The entities whose tags hold the tag."})
            .Marker(ScriptGlobalNameMarker{"Map"})
            .PublicConstructor(&T::Make)
            .Method("EntitiesInCircle", &T::EntitiesInCircle,
                    {Param("centre"), Param("radius"), Param("filter", ScriptValue())})
            .Method("EntitiesInBox", &T::EntitiesInBox,
                    {Param("corner1"), Param("corner2"), Param("filter", ScriptValue())})
            .Method("TopLeftPosition", &T::TopLeftPosition)
            .Method("BottomRightPosition", &T::BottomRightPosition)
            .Method("RandomCell", &T::RandomCell)
            .Method("RandomEdgeCell", &T::RandomEdgeCell)
            .Method("ClampToMap", &T::ClampToMap, {Param("cell")})
            .Method("CellsByDistance", &T::CellsByDistance, {Param("origin"), Param("filter", ScriptValue())})
            .Method("ClosestMatchingEdgeCell", &T::ClosestMatchingEdgeCell,
                    {Param("cell"), Param("filter", ScriptValue())})
            .Method("CentreOfCell", &T::CentreOfCell, {Param("cell")})
            .Method("TerrainTypeOf", &T::TerrainTypeOf, {Param("cell")})
            .Method("IsSingleHumanGame", &T::IsSingleHumanGame)
            .Method("IsShellMapPaused", &T::IsShellMapPaused)
            .Method("LobbyOption", &T::LobbyOption, {Param("id")})
            .Method("LobbyOptionOr", &T::LobbyOptionOr, {Param("id"), Param("fallback")})
            .Method("NamedEntities", &T::NamedEntities)
            .Method("NamedEntity", &T::NamedEntity, {Param("name")})
            .Method("IsNamedEntity", &T::IsNamedEntity, {Param("entity")})
            .Method("EntitiesWhere", &T::EntitiesWhere, {Param("filter")})
            .Method("AllEntities", &T::AllEntities)
            .Method("EntitiesWithTag", &T::EntitiesWithTag, {Param("tag")});
    return info;
}

} // namespace Veltor::Common
