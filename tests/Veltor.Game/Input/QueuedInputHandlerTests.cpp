/*
 * Checks that input events wait in a queue and reach the widget root only when the queue is run,
 * while modifier changes take effect at once. The handler stores each event in the queue,
 * RunQueuedInputActions carries the stored events out in order, and the recording root keeps what
 * it received. Each event must be stored by value, since the caller may overwrite its own copy
 * before the queue runs.
 */
#include "Veltor.Game/Input/QueuedInputHandler.h"

#include "Veltor.Game/Input/CurrentModifiers.h"

#include "TestSupport/Widgets/RecordingWidgetRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace QueuedInputHandlerTests {

using Testing::RecordingWidgetRoot;

TEST(QueuedInputHandlerTest, EventsReachTheRootOnlyWhenTheQueueRunsInArrivalOrder) {
    RecordingWidgetRoot root;
    InputActionQueue queue;
    QueuedInputHandler handler(queue, root);

    KeyboardInput key{KeyInputKind::Down, Keycode::A, ModifierKeys::Shift, 1, u'a', false};
    PointerInput pointer;
    pointer.Kind = PointerEventKind::Down;
    pointer.Buttons = PointerButtons::Right;
    pointer.Position = {5, 6};
    std::string text = "hello";

    handler.OnKeyInput(key);
    handler.OnTextInput(text);
    handler.OnMouseInput(pointer);
    // The platform reuses its event storage: the queued copies must not see it.
    key.KeyCode = Keycode::B;
    text = "changed";
    pointer.Position = {0, 0};
    // Three events are waiting by now, but none may have been delivered yet.
    EXPECT_TRUE(root.events.empty());

    RunQueuedInputActions(queue);
    ASSERT_EQ(root.events.size(), 3u);
    EXPECT_EQ(std::get<KeyboardInput>(root.events[0]),
              (KeyboardInput{KeyInputKind::Down, Keycode::A, ModifierKeys::Shift, 1, u'a', false}));
    EXPECT_EQ(std::get<std::string>(root.events[1]), "hello");
    EXPECT_EQ(std::get<PointerInput>(root.events[2]).Position, Int2Pair(5, 6));

    // Running the queue empties it, so a second run must not deliver the events again.
    RunQueuedInputActions(queue);
    EXPECT_EQ(root.events.size(), 3u);
}

TEST(QueuedInputHandlerTest, ModifierChangesAreNotDeferred) {
    RecordingWidgetRoot root;
    InputActionQueue queue;
    QueuedInputHandler handler(queue, root);

    handler.OnModifiersChanged(ModifierKeys::Ctrl | ModifierKeys::Alt);
    EXPECT_EQ(CurrentModifiers(), ModifierKeys::Ctrl | ModifierKeys::Alt);
    std::function<void()> action;
    // An empty queue shows that the change was applied directly and not also queued for later.
    EXPECT_FALSE(queue.TryPop(action));
    // Besides checking the way back to None, this clears the current modifiers, which are read
    // through a free function and would otherwise stay set after the test.
    handler.OnModifiersChanged(ModifierKeys::None);
    EXPECT_EQ(CurrentModifiers(), ModifierKeys::None);
}

} // namespace QueuedInputHandlerTests
} // namespace Veltor
