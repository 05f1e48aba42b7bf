/*
 * Drives the tuning panel's hotkeys against a small rules world and reads the result from the
 * tuning target's fields. A scene starts the world, fills the bindings and arguments, and leaves
 * the panel to a separate Open, so that a test can change the names or chords first. Key events
 * then go straight to the handler that the panel registered on its listener. The return value
 * tells whether a key was taken, and the target shows what it did.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/TuningHotkeysPanel.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TuningTarget.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/UI/FakeKeyBindings.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor::Common {
namespace TuningHotkeysPanelTests {

using LayoutTesting::Child;

// Adds no state of its own: the fields the tests read are inherited. Its type description lists
// the TuningTarget interface next to the class.
class TestTuning final : public Object, public TuningTarget {
public:
    static const TypeInfo& StaticType() {
        // The static reference is set on the first call, so the type is described once and later
        // calls get the same object.
        static const TypeInfo& info = TypeInfo::Describe<TestTuning>("TestTuning").Interface<TuningTarget>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct TuningScene {
    // The factory has to be in worldParts before Start for the target to be part of the world. The
    // world owns the made object, while target is a plain pointer to it. The lambda keeps this, so
    // a scene must stay where it was built.
    explicit TuningScene(bool withTarget = true) {
        if (withTarget)
            w.worldParts.push_back([this] {
                auto made = std::make_unique<TestTuning>();
                target = made.get();
                return made;
            });
        w.Start();
        const std::pair<std::string_view, Keycode> keys[] = {{TuningHotkeysPanel::ToggleKey, Keycode::T},
                                                             {TuningHotkeysPanel::FirstUpKey, Keycode::A},
                                                             {TuningHotkeysPanel::FirstDownKey, Keycode::B},
                                                             {TuningHotkeysPanel::SecondUpKey, Keycode::C},
                                                             {TuningHotkeysPanel::SecondDownKey, Keycode::D}};
        for (const auto& [name, key] : keys) {
            bindings.Chords[std::string(name)] = KeyChord(key);
            // One string serves as both the argument's name and the binding's name, so each hotkey
            // looks itself up under its own key.
            arguments.Add(std::string(name), TextNode(SharedText(std::string(name))));
        }
    }
    void Open() { panel = std::make_unique<TuningHotkeysPanel>(*widget, w.World(), &bindings, &arguments); }
    bool Press(Keycode key, KeyInputKind kind = KeyInputKind::Down) {
        KeyboardInput input;
        input.Kind = kind;
        input.KeyCode = key;
        // Calls the first handler directly, without the listener's own dispatch. Open has to come
        // first, since the panel adds that handler.
        return listener->Handlers().at(0)(input);
    }

    Testing::RulesWorld w;
    TestTuning* target = nullptr;
    UiTesting::FakeKeyBindings bindings;
    WidgetLogicSettings arguments;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<KeyHandlerListControl> listener =
        Child<KeyHandlerListControl>(*widget, std::string(TuningHotkeysPanel::KeyListenerId));
    // Declared last and so destroyed first, while the widget, world, bindings and arguments it was
    // given still exist.
    std::unique_ptr<TuningHotkeysPanel> panel;
};

TEST(TuningHotkeysPanelTest, StepsPassOnWhileOffAndTheToggleFlipsAndMarks) {
    TuningScene s;
    s.Open();
    ASSERT_EQ(s.panel->Target(), s.target);
    for (const Keycode key : {Keycode::A, Keycode::B, Keycode::C, Keycode::D})
        EXPECT_FALSE(s.Press(key)) << "off: passed on";
    // The step keys were passed on, so they must not have marked the target as changed either.
    EXPECT_FALSE(s.target->Changed);
    EXPECT_FALSE(s.Press(Keycode::T, KeyInputKind::Up)) << "a release does nothing";
    EXPECT_TRUE(s.Press(Keycode::T));
    EXPECT_TRUE(s.target->Enabled);
    EXPECT_TRUE(s.Press(Keycode::T));
    EXPECT_FALSE(s.target->Enabled);
    // The mark outlasts the switch-off: Changed stays set although Enabled is back to false.
    EXPECT_TRUE(s.target->Changed);
    EXPECT_FALSE(s.Press(Keycode::E)) << "not a hotkey";
}

TEST(TuningHotkeysPanelTest, TheStepsMoveTheirParameterUnclamped) {
    TuningScene s;
    s.Open();
    s.target->FirstParameter = 1.0f;
    ASSERT_TRUE(s.Press(Keycode::T));
    EXPECT_TRUE(s.Press(Keycode::A));
    EXPECT_TRUE(s.Press(Keycode::A));
    EXPECT_FLOAT_EQ(s.target->FirstParameter, 1.2f);
    EXPECT_TRUE(s.Press(Keycode::D));
    EXPECT_TRUE(s.Press(Keycode::D));
    EXPECT_FLOAT_EQ(s.target->SecondParameter, -0.1f) << "below zero";
    EXPECT_TRUE(s.Press(Keycode::C));
    EXPECT_TRUE(s.Press(Keycode::B));
    EXPECT_FLOAT_EQ(s.target->FirstParameter, 1.1f);
    EXPECT_FLOAT_EQ(s.target->SecondParameter, -0.05f);
}

TEST(TuningHotkeysPanelTest, AKeyOnTwoHotkeysActsAsTheFirstInTheHandlersOrder) {
    TuningScene s;
    // D now belongs to both first-up and second-down. The chord is replaced before Open, so the
    // panel meets the clash from the start.
    s.bindings.Chords[std::string(TuningHotkeysPanel::FirstUpKey)] = KeyChord(Keycode::D);
    s.Open();
    ASSERT_TRUE(s.Press(Keycode::T));
    EXPECT_TRUE(s.Press(Keycode::D));
    EXPECT_FLOAT_EQ(s.target->SecondParameter, -0.05f);
    EXPECT_EQ(s.target->FirstParameter, 0.0f) << "second-down is tried first";
}

TEST(TuningHotkeysPanelTest, WithoutTargetOrNamesNoKeyIsHandled) {
    TuningScene bare(false);
    bare.Open();
    EXPECT_EQ(bare.panel->Target(), nullptr);
    EXPECT_FALSE(bare.Press(Keycode::T));

    TuningScene unnamed;
    // Drops the names that the constructor filled in, before the panel sees them. This scene does
    // have a target, so the misses below come from the missing names alone.
    unnamed.arguments = {};
    unnamed.Open();
    EXPECT_FALSE(unnamed.Press(Keycode::T)) << "an unnamed hotkey matches no key";
    EXPECT_FALSE(unnamed.Press(Keycode::Unknown));

    TuningScene noBindings;
    EXPECT_THROW(TuningHotkeysPanel(*noBindings.widget, noBindings.w.World(), nullptr, &noBindings.arguments),
                 NullReferenceError);
    // A widget without the listener child. The bindings are given here, so the missing listener is
    // what makes the constructor throw.
    auto lonely = std::make_shared<ContainerWidget>();
    EXPECT_THROW(TuningHotkeysPanel(*lonely, noBindings.w.World(), &noBindings.bindings, &noBindings.arguments),
                 NullReferenceError)
        << "no key listener";
}

} // namespace TuningHotkeysPanelTests
} // namespace Veltor::Common
