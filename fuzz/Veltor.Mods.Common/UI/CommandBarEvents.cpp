// Arbitrary bytes as the player's use of the command bar and the state level
// bar over a small world: random selections of own and foreign units of
// every kind the bars look at, held modifiers, button clicks, shortcuts
// through the key handler, flash ticks and changed deploy states. Nothing
// may raise, the bars must leave the synchronisation hash alone, and every
// command must be for a live entity of the local participant in the world.

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Mods.Common/UI/InGame/CommandBarLogic.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/InGame/StateLevelBarLogic.h"

#include "Veltor.Mods.Common/UI/InGame/CommandBarWorld.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::CommandBarTesting;

// Plays the input as a series of steps against two button bars that share one panel and one world.
// The low three bits of a step's first byte choose the action, higher bits vary it, and further
// bytes are its operands. Selection, modifiers and unit states carry over from step to step, so
// later clicks and keys meet whatever earlier steps left. After each step, the commands it added
// to the manager's list are checked for owner, presence in the world and life.
struct BarBytes {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool Empty() const noexcept { return at >= size; }
    // Gives 0 once the input is used up, so a step cut short still completes; the main loop looks
    // for the end only between steps.
    uint8_t Next() noexcept { return at < size ? data[at++] : 0; }
};

constexpr Keycode BarKeys[] = {Keycode::A, Keycode::G, Keycode::S, Keycode::D};

SelectionSet& Selection(const Veltor::Testing::PointerWorld& w) { return w.Selection(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Veltor::Testing::PointerWorld w({}, BarKinds());
    std::vector<std::string_view> ids(CommandBarLogic::ButtonIds.begin(), CommandBarLogic::ButtonIds.end());
    ids.insert(ids.end(), StateLevelBarLogic::ButtonIds.begin(), StateLevelBarLogic::ButtonIds.end());
    BarPanel panel(ids);
    auto keys = std::make_shared<KeyHandlerListControl>();
    keys->Id = std::string(CommandBarLogic::KeyHandlerId);
    panel.panel->AddChild(keys);
    CommandBarLogic bar(*panel.panel, w.World(), nullptr);
    StateLevelBarLogic levels(*panel.panel, w.World());
    for (int32_t slot = 0; slot < CommandBarLogic::SlotCount; ++slot) {
        ClickableControl* button = bar.Button(static_cast<CommandBarLogic::Slot>(slot));
        // Slots four apart share a key, so one key press can match more than one button.
        const Keycode key = BarKeys[slot % 4];
        // The key is captured by value because the lambda outlives this loop pass.
        button->ShortcutBinding = KeyChordRef([key] { return KeyChord(key); });
    }

    const char* kinds[] = {"fighter", "guard",  "walker",      "deployer",    "deployer2", "unpacker", "restricted",
                           "gunner",  "levels", "transformer", "hiddenlevel", "turret",    "unit"};
    std::vector<SimEntity*> units;
    // Two units of each of the 13 kinds. Every third unit is blue, and as 13 is not a multiple of
    // 3, the two of a kind are never both blue: walker is blue at index 2 and red at 15.
    for (std::size_t i = 0; i < 2 * std::size(kinds); ++i) {
        ParticipantObject* owner = i % 3 == 2 ? w.blue : w.red;
        units.push_back(w.Unit(owner,
                               {static_cast<int32_t>(100 + 40 * (i % 20)), static_cast<int32_t>(100 + 40 * (i / 20))},
                               kinds[i % std::size(kinds)]));
    }

    BarBytes in{data, size};
    while (!in.Empty()) {
        const uint8_t op = in.Next();
        const std::size_t before = w.manager.Issued.size();
        // The outer region proves the bars left the hash alone.
        w.Unsynced([&] {
            switch (op % 8) {
            case 0: {
                std::vector<SimEntity*> selected;
                const uint8_t mask = in.Next();
                const uint8_t offset = in.Next();
                // Strides of 3 reach at most 21 past the offset, less than the 26 units, so no
                // unit is picked twice. Offset 20 with mask 5 picks units 20 and 0, one blue and
                // one red.
                for (std::size_t i = 0; i < 8; ++i)
                    if ((mask >> i) & 1) selected.push_back(units[(offset + i * 3) % units.size()]);
                Selection(w).Combine(w.World(), selected, (op & 8) != 0, false);
                break;
            }
            case 1: SetCurrentModifiers(static_cast<ModifierKeys>(in.Next() & 15)); break;
            case 2: {
                ClickableControl* button = bar.Button(static_cast<CommandBarLogic::Slot>(in.Next() % 8));
                // The callback is invoked directly, not through pointer input, so the disabled
                // state has to be asked for here.
                if (!button->IsDisabledNow()) button->Activated();
                (void)button->EmphasisCheck();
                break;
            }
            case 3: {
                KeyboardInput key;
                key.KeyCode = BarKeys[in.Next() % 4];
                key.Kind = (op & 8) != 0 ? KeyInputKind::Up : KeyInputKind::Down;
                // These modifiers belong to the event alone and may differ from the current ones
                // set by action 1.
                key.Modifiers = static_cast<ModifierKeys>(in.Next() & 15);
                key.Repeated = (op & 16) != 0;
                keys->HandleKeyPress(key);
                break;
            }
            case 4: bar.Tick(); break;
            case 5: {
                SimEntity* unit = units[in.Next() % units.size()];
                // An operand is read only if the unit has the part, so the unit chosen decides how
                // many bytes this step uses.
                if (auto* deployer = unit->GetOrDefault<FakeDeployer>()) deployer->state = in.Next() % 4;
                if (auto* health = unit->GetOrDefault<FakeHealth>()) health->dead = (in.Next() & 1) != 0;
                break;
            }
            case 6: {
                ClickableControl* button = levels.Button(in.Next() % 4);
                if (!button->IsDisabledNow()) button->Activated();
                (void)button->EmphasisCheck();
                break;
            }
            default: w.World().ResetInputMode(); break;
            }
        });
        // Only commands from this step are looked at. Health changes in a step of its own, so
        // IsDead still tells the state the bar saw when it issued the command.
        for (std::size_t i = before; i < w.manager.Issued.size(); ++i) {
            const SimEntity* subject = w.manager.Issued[i].Subject().get();
            Fuzzing::Check(subject != nullptr && subject->Owner() == w.red && subject->InWorld());
            // The level bar also commands dead entities still in the world.
            if (w.manager.Issued[i].Name() != StateLevelBarLogic::LevelCommandName) Fuzzing::Check(!subject->IsDead());
        }
    }
    // The modifiers are held outside the world built for this run; left set, they would leak into
    // the next input and its result would depend on the one before.
    SetCurrentModifiers(ModifierKeys::None);
    return 0;
}
