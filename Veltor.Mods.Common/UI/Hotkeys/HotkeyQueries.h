#pragma once

// The small tests and steps the hotkeys and the button strip share: whose
// entities count as the viewer's, the owner and selection filters, the
// keys they order and group by, and the cycling step. The selection is the
// local player's and is not synchronised; these change the world only
// through the selection.

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ConditionalComponent;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
class Viewport;
} // namespace Veltor

namespace Veltor::Common {

class SelectionSet;

class HotkeyQueries {
public:
    using ClassSet = std::set<std::string, std::less<>>;

    // A component of the listed kind with the text list of its
    // configuration.
    struct ListedComponent {
        const ConditionalComponent* Component;
        const std::vector<std::string>* Texts;
    };

    static constexpr std::string_view InterfaceSoundCategory = "Sounds";

    HotkeyQueries() = delete;

    // The world's viewing participant, else its local participant.
    static ParticipantObject* ViewingParticipant(const SimulationWorld& world) noexcept;

    // Owned by the viewer (the same participant object).
    static bool IsOwnedBy(const SimEntity& entity, const ParticipantObject* viewer) noexcept;
    // In the world (asked first) and owned by the viewer.
    static bool IsInWorldAndOwned(const SimEntity& entity, const ParticipantObject* viewer) noexcept;
    static bool IsNotSelected(const SelectionSet& selection, const SimEntity& entity);
    // Not dead (asked first) and owned by one of the participants.
    static bool HasSelectableOwner(const SimEntity& entity, std::span<ParticipantObject* const> participants);
    // The component's disabled flag is clear.
    static bool IsEnabled(const ConditionalComponent& component) noexcept;
    // At least one of the components is enabled.
    static bool AnyEnabled(std::span<const ListedComponent> components) noexcept;
    // The first entry of the text list of the first enabled component.
    // InvalidOperationError when none is enabled, IndexOutOfRangeError when
    // its list is empty.
    static const std::string& FirstListedText(std::span<const ListedComponent> components);

    // The selection class of the entity's selectable component;
    // NullReferenceError without one.
    static const std::string& SelectionClassOf(const SimEntity& entity);
    // The selection classes of the selected entities that are alive and
    // owned by one of the participants.
    static ClassSet SelectedClasses(const SelectionSet& selection, std::span<ParticipantObject* const> participants);

    // The entities the drag box would keep of these: those sharing the
    // highest selection priority under the modifiers.
    static std::vector<SimEntity*> TopPriorityOnly(std::span<SimEntity* const> entities, int32_t modifiers);

    // The candidate after the first selected one (the first candidate when
    // none is selected or the last one is) becomes the selection, and the
    // view centres on it; nothing for no candidates.
    static void SelectNextCandidate(SimulationWorld& world, Viewport& viewport, SelectionSet& selection,
                                    const std::vector<SimEntity*>& candidates);
    // The interface sound of that name in the interface sound category,
    // for the participant (none: for everyone alike); nothing for an empty
    // name, without a sound player or without the rules' sound tables.
    static void PlayInterfaceSound(const SimulationWorld& world, const std::string& name,
                                   const ParticipantObject* participant);
    // The interface value under the key; empty when there is none.
    static std::string InterfaceValue(std::string_view key);

    // The entity becomes the selection and the view centres on it.
    static void SelectAndCentre(SimulationWorld& world, Viewport& viewport, SelectionSet& selection, SimEntity& entity);
};

} // namespace Veltor::Common
