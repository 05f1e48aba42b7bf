#pragma once

// The user interface's entry point: the root widget, the stack of open
// windows, the hovered widget and the two focus slots. It routes every
// input event and tick of the frame into the widget tree. There is one
// root for the process, made on first use; everything runs on the game
// thread and takes no lock.
//
// Windows are widget subtrees that the content's widget loader (its layout
// registry) builds by id under the root. Only the top window of the stack
// is among the root's children: opening a window detaches the previous top
// (HideChild, which keeps its state), closing one removes it and attaches
// the one below again.

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetHookSet.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class ContainerWidget;
class MillisecondClock;
class WidgetLoader;
class WidgetLogicService;

class WidgetRoot final : public WidgetRootInput {
    struct Key {
        explicit Key() = default;
    };

public:
    // The process's root, made on first use.
    static WidgetRoot& Instance();

    explicit WidgetRoot(Key);
    ~WidgetRoot() override;
    WidgetRoot(const WidgetRoot&) = delete;
    WidgetRoot& operator=(const WidgetRoot&) = delete;

    // Back to the state of first use: a new root widget, no windows, empty
    // slots, no hooks, no loader, no logic service, the steady clock, a
    // layout window size of (0, 0). The old tree is
    // dropped as it is (nothing is told), as when content is unloaded.
    void Reset();

    // A click-through container that ignores mouse-over.
    ContainerWidget& Root() const noexcept { return *root_; }
    WidgetNode* Hovered() const noexcept { return hovered_.lock().get(); }
    WidgetNode* MouseFocus() const noexcept { return mouseFocus_.lock().get(); }
    WidgetNode* KeyboardFocus() const noexcept { return keyboardFocus_.lock().get(); }
    Int2Pair LastMousePosition() const noexcept { return lastMousePosition_; }
    // After the interface scale changed from oldScale to newScale: each
    // component becomes (int32)(oldScale * component / newScale), in float,
    // truncated toward zero.
    void RescaleLastMousePosition(float oldScale, float newScale) noexcept;
    // Clock milliseconds of the last pointer move.
    int64_t LastMoveTime() const noexcept { return lastMoveTime_; }

    // What builds windows: the loaded content's layout registry. It must
    // outlive its time here; null when no content is loaded.
    WidgetLoader* Loader() const noexcept { return loader_; }
    void SetLoader(WidgetLoader* loader) noexcept { loader_ = loader; }
    // Null when logic objects run on their ticks alone.
    WidgetLogicService* LogicService() const noexcept { return logicService_; }
    void SetLogicService(WidgetLogicService* service) noexcept { logicService_ = service; }
    // The clock of LastMoveTime; it must outlive its time here.
    void SetClock(const MillisecondClock& clock) noexcept { clock_ = &clock; }
    // What widgets compare with LastMoveTime.
    const MillisecondClock& Clock() const noexcept { return *clock_; }

    // The content's object creator, through which CreateAs makes widgets
    // and their logic by class name; it must outlive its use here.
    ObjectCreator* Creator() const noexcept { return creator_; }
    void SetObjectCreator(ObjectCreator* creator) noexcept { creator_ = creator; }
    // A new object of the named class, which must be a T
    // (InvalidOperationError naming the name and T otherwise, and
    // NullReferenceError without a creator); the creator's errors for an
    // unknown name or the class's own.
    template <class T>
    std::unique_ptr<T> CreateAs(std::string_view name,
                                const CreationArguments& arguments = ObjectCreator::NoArguments()) {
        if (creator_ == nullptr) throw NullReferenceError("The user interface has no object creator.");
        std::unique_ptr<Object> made = creator_->CreateObject<Object>(name, arguments);
        T* cast = TypeCast<T>(made.get());
        if (cast == nullptr) ThrowNotCreatedAs(name, T::StaticType());
        made.release();
        return std::unique_ptr<T>(cast);
    }

    // The notifier set of the user interface: objects reached by the
    // interfaces they implement (the hooks).
    void AddNotifier(std::shared_ptr<Object> notifier) { AddHook(std::move(notifier)); }
    bool RemoveNotifier(const Object& notifier) { return hooks_->Remove(notifier); }
    template <class T, class F>
    void NotifyAll(F&& notify) const {
        InvokeHooks<T>(std::forward<F>(notify));
    }
    // The size, in interface pixels, that layouts fill: the window's size
    // as the renderer lays the interface out. Whoever owns the window keeps
    // it current.
    Int2Pair LayoutWindowSize() const noexcept { return layoutWindowSize_; }
    void SetLayoutWindowSize(Int2Pair size) noexcept { layoutWindowSize_ = size; }

    // The user-interface hooks, and the three entries to them.
    WidgetHookSet& Hooks() noexcept { return *hooks_; }
    void AddHook(std::shared_ptr<Object> hook) { hooks_->Add(std::move(hook)); }
    template <class T, class F>
    void InvokeHooks(F&& notify) const {
        hooks_->Invoke<T>(std::forward<F>(notify));
    }
    template <class T>
    T* ApplyHook() const {
        return hooks_->Apply<T>();
    }

    // Input, each true when a widget took the event.

    // A Cancel goes to the mouse-focus holder alone, which yields the focus
    // (false without a holder). Any other event goes first to the
    // mouse-focus holder's mouse walk and, unless that takes it, to the
    // root's. A move chooses the hovered widget afresh and records the
    // position and time; when the hovered widget changed, the old one gets
    // MouseExited, then the new one MouseEntered.
    bool HandleMouseInput(const PointerInput& input) override;
    // A move to the last pointer position, with no offset.
    bool ResendLastMouseMove();
    // The keyboard-focus holder's key walk, or the root's when nothing holds
    // the focus.
    bool HandleKeyInput(const KeyboardInput& input) override;
    bool HandleTextInput(std::string_view text) override;

    // The cursor the interface names for the pointer at the point: the
    // mouse-focus holder's while it names one (a drag that leaves its
    // widget keeps its cursor), else the one of the widget tree under the
    // point (WidgetNode::GetCursorOuter). None: the default cursor.
    std::optional<std::string> CursorAt(Int2Pair point) const;

    // The tick walk of the whole tree, and the two draw walks.
    void TickAll();
    void DrawPassAAll();
    void DrawPassBAll();

    // Windows.

    // Builds the window of that id under the root, detaches the previous
    // top window and pushes the new one. NullReferenceError without a
    // loader; the loader's error for an unknown id or a faulty layout, in
    // which case whatever the loader had attached to the root is removed
    // again and the window stack is unchanged.
    std::shared_ptr<WidgetNode> OpenWindow(std::string_view id, WidgetArgs& args);
    std::shared_ptr<WidgetNode> OpenWindowWithoutArgs(std::string_view id);
    // Builds the widget of that id under the parent; the window stack stays
    // as it is. NullReferenceError without a loader.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args);
    // The same, which must give a T: InvalidOperationError naming the id
    // and the type otherwise.
    template <class T>
    std::shared_ptr<T> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) {
        std::shared_ptr<WidgetNode> widget = LoadWidget(id, parent, args);
        T* cast = TypeCast<T>(widget.get());
        if (cast == nullptr) ThrowNotA(id, T::StaticType());
        return std::shared_ptr<T>(std::move(widget), cast);
    }
    // The top of the stack, or null.
    std::shared_ptr<WidgetNode> TopWindow() const;
    std::size_t WindowCount() const noexcept { return windows_.size(); }
    // Pops the top window: it is removed from the root (Removed: focus
    // released, logic stopped and disposed) and its logic objects get
    // OnWindowClosed; the window below, if any, is attached again and its
    // logic objects get OnWindowReturned. Nothing happens without windows.
    void CloseWindow();
    // Removes every child of the root, then closes window after window
    // until the stack is empty.
    void CloseAllWindows();

private:
    friend class WidgetNode; // the focus and hover slots

    [[noreturn]] static void ThrowNotA(std::string_view id, const TypeInfo& type);
    [[noreturn]] static void ThrowNotCreatedAs(std::string_view name, const TypeInfo& type);
    WidgetLoader& RequireLoader() const;

    std::shared_ptr<ContainerWidget> root_;
    std::vector<std::shared_ptr<WidgetNode>> windows_;
    std::weak_ptr<WidgetNode> hovered_;
    std::weak_ptr<WidgetNode> mouseFocus_;
    std::weak_ptr<WidgetNode> keyboardFocus_;
    std::unique_ptr<WidgetHookSet> hooks_;
    Int2Pair lastMousePosition_;
    Int2Pair layoutWindowSize_;
    int64_t lastMoveTime_ = 0;
    WidgetLoader* loader_ = nullptr;
    WidgetLogicService* logicService_ = nullptr;
    ObjectCreator* creator_ = nullptr;
    const MillisecondClock* clock_;
};

} // namespace Veltor
