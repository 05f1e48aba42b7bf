#pragma once

// The local player's selection in a world, a component of the world entity
// (the world's marked-entity set): the selected entities in the order they
// were added, and a second list the user interface marks. Every change is
// counted (ChangeCount) and told to the world's current input mode (outside
// the synchronised simulation) and to the world entity's selection
// listeners; newly selected entities hear OnSelected, and a combining step
// lets one selected own entity answer with its selection voice. Each tick
// drops entities that left the world or went out of the viewer's sight
// (allied ones stay). The selection travels with saved games.
//
// None of this is synchronised game state. Entities are held shared, so one
// destroyed between two ticks never dangles. Game thread only.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class SelectionChangedListener;

class SelectionSet final : public Object,
                           public MarkedEntitySet,
                           public CreatedListener,
                           public TickingComponent,
                           public OwnerChangedListener,
                           public SavedDataComponent,
                           public ReplacementKeeper {
public:
    static constexpr std::string_view SaveKey = "Selection";

    SelectionSet() = default;

    // The selection of the world's entity; NullReferenceError when the world
    // keeps none.
    static SelectionSet& OfWorld(const SimulationWorld& world);

    // Links the set to the world entity's world and takes its selection
    // listeners (components added later are not told).
    void Created(SimEntity& worldEntity) override;

    // Selects one entity; also when it already is selected, it counts as a
    // change and everyone is told.
    void Add(SimEntity& entity);
    // A change only when the entity was selected; no per-entity notice.
    void Remove(SimEntity& entity);
    bool Contains(const SimEntity& entity) const override;
    // A selected entity's replacement is selected in its place.
    std::function<void(SimEntity& replacement)> KeepThroughReplacement(const SimEntity& entity) override;
    // The selection step of the input modes. click: only the first of the
    // entities counts, toggled with combine, alone without. Otherwise the
    // entities are added, to the selection with combine, in its place
    // without. Every one of them hears OnSelected; then, unless the game
    // has ended, the first selected own entity in the world whose
    // descriptor names a selection voice it has speaks it.
    void Combine(SimulationWorld& world, const std::vector<SimEntity*>& entities, bool combine, bool click);
    // Empties the selection (a change also when it was empty).
    void Clear();
    // Given away by the local participant: deselected; otherwise only counted.
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    // Replaces the marked list; no change is counted or told.
    void SetMarkedEntities(const std::vector<SimEntity*>& entities);
    bool IsMarked(const SimEntity& entity) const;
    const std::vector<std::shared_ptr<SimEntity>>& MarkedList() const noexcept { return marked_; }

    // Drops stale entities; a change when any went.
    void Tick(SimEntity& worldEntity) override;
    // Not in the world, or neither allied with the viewer nor visible to it.
    bool IsStale(const SimEntity& entity) const;

    // One entry under SaveKey with the selected IDs in order.
    std::vector<TextEntry> SaveState() const;
    // The saved IDs that still name entities replace the selection (as a
    // non-combining drag); nothing without the entry. FormatError naming the
    // key for a value that is no ID list or for a second entry.
    void RestoreState(SimEntity& worldEntity, const TextNode& node);
    std::optional<std::vector<TextEntry>> SavedData(SimEntity&) override { return SaveState(); }
    void RestoreSavedData(SimEntity& worldEntity, const TextNode& data) override { RestoreState(worldEntity, data); }

    // The selected entities in the order they were added.
    std::vector<SimEntity*> Selected() const;
    std::vector<SimEntity*> Members() const override { return Selected(); }
    int32_t SelectionSize() const noexcept { return static_cast<int32_t>(selected_.Count()); }
    int32_t ChangeCount() const noexcept { return changeCount_; }
    void SetChangeCount(int32_t count) noexcept { changeCount_ = count; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Insert(SimEntity& entity);
    bool Erase(const SimEntity& entity);
    static void TellSelected(SimEntity& entity);
    void NotifyChanged(SimulationWorld* world);
    void PlaySelectionVoice(SimulationWorld& world);

    OrderedMap<const SimEntity*, std::shared_ptr<SimEntity>> selected_;
    std::vector<std::shared_ptr<SimEntity>> marked_;
    SimulationWorld* world_ = nullptr;
    std::vector<SelectionChangedListener*> listeners_;
    int32_t changeCount_ = 0;
};

} // namespace Veltor::Common
