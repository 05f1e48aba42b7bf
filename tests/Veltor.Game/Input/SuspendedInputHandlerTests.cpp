/*
 * Drives SuspendedInputHandler with pointer, key, text and modifier input and compares what
 * reaches a recording root: a pointer cancel arrives, the other inputs sent here do not. The
 * second test goes through PumpFrameInput, which picks the sink by the window's suspended flag.
 * The fake window notes the type of sink it was given, so the choice itself is checked as well as
 * its effect.
 */
#include "Veltor.Game/Input/SuspendedInputHandler.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Input/FrameInput.h"

#include "TestSupport/Widgets/RecordingWidgetRoot.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace Veltor {
namespace SuspendedInputHandlerTests {

using Testing::RecordingWidgetRoot;

PointerInput Pointer(PointerEventKind kind) {
    PointerInput input;
    input.Kind = kind;
    input.Buttons = PointerButtons::Left;
    input.Position = {10, 20};
    return input;
}

TEST(SuspendedInputHandlerTest, OnlyPointerCancelsPassAndAtOnce) {
    RecordingWidgetRoot root;
    SuspendedInputHandler handler(root);
    // The current modifiers live outside the handler, so they are set first; otherwise the check
    // below could depend on what ran before.
    SetCurrentModifiers(ModifierKeys::None);

    for (auto kind : {PointerEventKind::Down, PointerEventKind::Move, PointerEventKind::Up, PointerEventKind::Scroll})
        handler.OnMouseInput(Pointer(kind));
    handler.OnKeyInput(KeyboardInput{KeyInputKind::Down, Keycode::A});
    handler.OnTextInput("a");
    handler.OnModifiersChanged(ModifierKeys::Ctrl);
    EXPECT_TRUE(root.events.empty());
    EXPECT_EQ(CurrentModifiers(), ModifierKeys::None);

    handler.OnMouseInput(Pointer(PointerEventKind::Cancel));
    ASSERT_EQ(root.events.size(), 1u);
    EXPECT_EQ(std::get<PointerInput>(root.events[0]), Pointer(PointerEventKind::Cancel));
}

// A window that hands one pointer cancel and one key press to whatever
// handler it is pumped with.
struct FakeWindow {
    bool suspended = false;
    const std::type_info* pumpedWith = nullptr;

    bool IsSuspended() const { return suspended; }
    void PumpInput(InputSink& sink) {
        // typeid on a reference to a polymorphic type gives the dynamic type. The type_info object
        // lasts until the program ends, so the pointer can still be read when the sink is gone.
        pumpedWith = &typeid(sink);
        sink.OnKeyInput(KeyboardInput{KeyInputKind::Down, Keycode::Escape});
        sink.OnMouseInput(Pointer(PointerEventKind::Cancel));
    }
};

TEST(SuspendedInputHandlerTest, TheFrameLoopPumpsASuspendedWindowWithIt) {
    RecordingWidgetRoot root;
    FakeWindow window;
    window.suspended = true;

    class CountingSink final : public InputSink {
    public:
        void OnModifiersChanged(ModifierKeys) override { ++calls; }
        void OnKeyInput(const KeyboardInput&) override { ++calls; }
        void OnTextInput(std::string_view) override { ++calls; }
        void OnMouseInput(const PointerInput&) override { ++calls; }
        int calls = 0;
    } counting;

    PumpFrameInput(window, counting, root);
    EXPECT_EQ(*window.pumpedWith, typeid(SuspendedInputHandler));
    EXPECT_EQ(counting.calls, 0);
    EXPECT_EQ(root.events.size(), 1u);

    window.suspended = false;
    PumpFrameInput(window, counting, root);
    EXPECT_EQ(*window.pumpedWith, typeid(CountingSink));
    // The key press and the cancel both land here, 2 calls, while the root still holds the 1 event
    // from the suspended pump.
    EXPECT_EQ(counting.calls, 2);
    EXPECT_EQ(root.events.size(), 1u);
}

} // namespace SuspendedInputHandlerTests
} // namespace Veltor
