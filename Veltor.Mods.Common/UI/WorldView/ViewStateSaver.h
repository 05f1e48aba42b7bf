#pragma once

// See ViewStateSaverConfig. Only one participant's saver writes: the local
// participant's, or without one the first playable participant's. Nothing
// is saved before a presenter shows the world.
//
// The saved entries come back from a saved-game file: RestoreState parses
// every entry before it changes anything, so an entry that does not parse is
// a FormatError and the view stays as it was.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/UI/WorldView/ViewStateSaverConfig.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class Viewport;
}

namespace Veltor::Common {

class ViewStateSaver final : public Object, public WorldShownListener, public SavedDataComponent {
public:
    static constexpr std::string_view CentreKey = "ViewCentre";
    static constexpr std::string_view ViewedParticipantKey = "ViewedParticipant";

    Viewport* View() const noexcept { return view_; }
    void OnViewCreated(SimulationWorld& world, Viewport& view);
    void WorldShown(SimulationWorld& world, WorldRenderer& renderer) override;

    // None for another participant's entity, or without a view.
    std::optional<std::vector<TextEntry>> SaveState(SimEntity& entity) const;
    void RestoreState(SimEntity& entity, std::span<const TextEntry> entries);

    std::optional<std::vector<TextEntry>> SavedData(SimEntity& entity) override { return SaveState(entity); }
    void RestoreSavedData(SimEntity& entity, const TextNode& data) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Viewport* view_ = nullptr;
};

} // namespace Veltor::Common
