// Arbitrary bytes as pointer events on the world view's drag control, over
// a small shown world: units of the local player, an enemy and a neutral
// one, whose issuers offer a move to any cell and an attack on ground
// targets. Bytes also flip the command button setting and switch between
// the default mode and forced-modifier modes. Nothing may raise, the
// interface must leave the synchronisation hash alone, and every issued
// record must be the grouping command of the local participant or a
// command for one of its live selected entities.

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/Orders/TargetKindRule.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldDragControl.h"
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"

#include "Veltor.Mods.Common/World/PointerWorld.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

class AnyCellRule final : public CommandTargetRule {
public:
    AnyCellRule() : CommandTargetRule("Move", 5, "move", true, true) {}
    bool CanTarget(const SimEntity&, const CommandTarget& target, int32_t& modifiers, std::string& pointer) override {
        SetQueued((modifiers & QueueModifier) != 0);
        pointer = Pointer();
        return target.Kind() == TargetKind::Terrain;
    }
};

struct Bytes {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool Empty() const noexcept { return at >= size; }
    uint8_t Next() noexcept { return at < size ? data[at++] : 0; }
};

void CheckIssued(const Veltor::Testing::PointerWorld& w, std::size_t from) {
    const std::vector<SimEntity*> selected = w.Selection().Selected();
    auto isSelectedOwn = [&](const SimEntity* entity) {
        return entity != nullptr && entity->Owner() == w.red && entity->InWorld() && !entity->IsDead() &&
               std::find(selected.begin(), selected.end(), entity) != selected.end();
    };
    for (std::size_t i = from; i < w.manager.Issued.size(); ++i) {
        const CommandRecord& command = w.manager.Issued[i];
        if (command.Name() == CommandInputMode::GroupCommandName) {
            Fuzzing::Check(command.Subject().get() == w.red->ParticipantEntity());
            Fuzzing::Check(command.Entities() != nullptr);
            for (const std::shared_ptr<SimEntity>& member : *command.Entities())
                Fuzzing::Check(isSelectedOwn(member.get()));
        } else {
            Fuzzing::Check(isSelectedOwn(command.Subject().get()));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Veltor::Testing::PointerWorld w;
    const Int2Pair places[] = {{300, 200}, {360, 200}, {600, 300}, {640, 320}, {900, 600}};
    ParticipantObject* owners[] = {w.red, w.red, w.blue, w.grey, w.red};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        SimEntity* unit = w.Unit(owners[i], places[i], i % 2 == 0 ? "unit" : "tank");
        Veltor::Testing::PointerWorld::Issuer(unit).makers = {
            [] { return std::make_shared<AnyCellRule>(); },
            [] {
                return std::make_shared<TargetKindRule>(TargetTypeSet{"Ground"}, "Attack", 6, "attack", true, false);
            }};
    }
    auto control = std::make_shared<WorldDragControl>(*w.renderer);
    control->DrawBox = [](Float3Vector, Float3Vector, ArgbColor) {};

    Bytes in{data, size};
    while (!in.Empty()) {
        const uint8_t op = in.Next();
        if (op >= 0xF0) {
            // Settings and modes.
            switch (op & 3) {
            case 0: w.settings.SwapMouseButtons = !w.settings.SwapMouseButtons; break;
            case 1:
                w.SetMode(std::make_unique<ForcedModifierInputMode>(static_cast<ModifierKeys>(in.Next() & 15),
                                                                    (in.Next() & 1) != 0));
                break;
            case 2: w.Unsynced([&] { w.World().ResetInputMode(); }); break;
            default: SetCurrentModifiers(static_cast<ModifierKeys>(in.Next() & 15)); break;
            }
            continue;
        }
        PointerInput input;
        input.Kind = static_cast<PointerEventKind>(op % 5);
        static constexpr PointerButtons buttons[] = {PointerButtons::None, PointerButtons::Left, PointerButtons::Right,
                                                     PointerButtons::Middle};
        input.Buttons = buttons[(op / 5) % 4];
        input.Position = {static_cast<int32_t>(in.Next()) * 4, static_cast<int32_t>(in.Next()) * 3};
        input.Modifiers = static_cast<ModifierKeys>(in.Next() & 15);
        input.TapCount = 1 + (op / 20) % 3;
        const std::size_t before = w.manager.Issued.size();
        // The outer region proves the interface left the hash alone.
        w.Unsynced([&] {
            control->HandleMouse(input);
            control->DrawPassA();
            (void)control->CursorAt(input.Position);
        });
        CheckIssued(w, before);
    }
    SetCurrentModifiers(ModifierKeys::None);
    WidgetRoot::Instance().Reset();
    return 0;
}
