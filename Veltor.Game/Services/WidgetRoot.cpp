/*
 * Routes pointer, key, text, tick and draw calls into one widget tree, and keeps the stack of
 * windows built under its root. Input goes to the holder of a focus slot first and to the root
 * container when there is none; mouse events also reach the root when the holder declines them.
 * The hover and focus slots are weak references, so a destroyed widget leaves its slot empty.
 * Handlers may call back into this object, so methods that walk the root hold their own shared_ptr
 * to it. A loader must be set before any window or widget is built.
 */
#include "Veltor.Game/Services/WidgetRoot.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace Veltor {

namespace {

// Shared by the constructor and Reset, so both start from a root with the same two flags.
std::shared_ptr<ContainerWidget> NewRootWidget() {
    auto root = std::make_shared<ContainerWidget>();
    root->ClickThrough = true;
    root->IgnoreMouseOver = true;
    return root;
}

} // namespace

WidgetRoot& WidgetRoot::Instance() {
    static WidgetRoot root{Key{}};
    return root;
}

WidgetRoot::WidgetRoot(Key)
    : root_(NewRootWidget()), hooks_(std::make_unique<WidgetHookSet>()), clock_(&MillisecondClock::Steady()) {}

WidgetRoot::~WidgetRoot() = default;

// Going from scale 1 to 2, a component of 15 becomes 7.5 and is stored as 7, and -15 becomes -7.
void WidgetRoot::RescaleLastMousePosition(float oldScale, float newScale) noexcept {
    const auto rescale = [&](int32_t v) {
        const float scaled = oldScale * static_cast<float>(v) / newScale;
        // NaN is the one value unequal to itself; 0 / 0 gives it when a zero position meets a zero
        // new scale. Converting NaN or an out-of-range float to an integer is undefined, so these
        // cases are settled before the cast.
        if (!(scaled == scaled)) return 0;
        if (scaled >= 2147483647.0f) return INT32_MAX;
        if (scaled <= -2147483648.0f) return INT32_MIN;
        return static_cast<int32_t>(scaled);
    };
    lastMousePosition_ = {rescale(lastMousePosition_.X), rescale(lastMousePosition_.Y)};
}

void WidgetRoot::Reset() {
    // A walk in progress keeps the old root alive through its own shared_ptr; later calls see the
    // new one.
    root_ = NewRootWidget();
    windows_.clear();
    hovered_.reset();
    mouseFocus_.reset();
    keyboardFocus_.reset();
    hooks_ = std::make_unique<WidgetHookSet>();
    lastMousePosition_ = Int2Pair::Zero;
    layoutWindowSize_ = Int2Pair::Zero;
    lastMoveTime_ = 0;
    loader_ = nullptr;
    logicService_ = nullptr;
    creator_ = nullptr;
    clock_ = &MillisecondClock::Steady();
}

void WidgetRoot::ThrowNotCreatedAs(std::string_view name, const TypeInfo& type) {
    throw InvalidOperationError(fmt::format("The widget class '{}' is not a {}.", name, type.Name()));
}

bool WidgetRoot::HandleMouseInput(const PointerInput& input) {
    if (input.Kind == PointerEventKind::Cancel) {
        std::shared_ptr<WidgetNode> focus = mouseFocus_.lock();
        return focus != nullptr && focus->YieldMouseFocus(input);
    }
    bool move = input.Kind == PointerEventKind::Move;
    // This strong reference keeps the old widget alive through the handlers, so it can still be
    // told that the mouse left.
    std::shared_ptr<WidgetNode> hoveredBefore = hovered_.lock();
    // The walk below fills the slot again. If no widget claims it, it stays empty and the old
    // widget gets MouseExited.
    if (move) hovered_.reset();

    bool handled = false;
    if (std::shared_ptr<WidgetNode> focus = mouseFocus_.lock()) handled = focus->HandleMouseOuter(input);
    if (!handled) {
        std::shared_ptr<ContainerWidget> root = root_; // a handler may reset the interface
        handled = root->HandleMouseOuter(input);
    }

    // Recorded after the walk, so handlers of this move still read the previous position and time.
    if (move) {
        lastMousePosition_ = input.Position;
        lastMoveTime_ = clock_->NowMilliseconds();
    }
    // Checked for every event kind that gets here, since a handler of a press, say, can change the
    // slot too.
    if (hovered_.lock() != hoveredBefore) {
        if (hoveredBefore != nullptr) hoveredBefore->MouseExited();
        // Read again after MouseExited, which may itself have changed the slot.
        if (std::shared_ptr<WidgetNode> now = hovered_.lock()) now->MouseEntered();
    }
    return handled;
}

std::optional<std::string> WidgetRoot::CursorAt(Int2Pair point) const {
    if (std::shared_ptr<WidgetNode> focus = mouseFocus_.lock())
        if (std::optional<std::string> cursor = focus->GetCursor(point)) return cursor;
    std::shared_ptr<ContainerWidget> root = root_;
    bool decided = false;
    return root->GetCursorOuter(point, decided);
}

// Takes the full path of a real move, so hover is chosen again from the tree as it is now and
// LastMoveTime is renewed, although the pointer stood still.
bool WidgetRoot::ResendLastMouseMove() {
    PointerInput move;
    move.Kind = PointerEventKind::Move;
    move.Position = lastMousePosition_;
    return HandleMouseInput(move);
}

namespace {

// Finds the child of the root that contains the focus, then asks the children above it, last one
// first. With children A, B, C and the focus inside A, C is asked, then B, and reaching A ends the
// search with false.
bool OfferEscapeAbove(WidgetNode& root, const WidgetNode& focus, const KeyboardInput& input) {
    // Escape closes what lies on top first: a list or panel opened over
    // the window whose field holds the keyboard (the chat line, say) takes
    // it before that field does. Only Escape: other keys belong to the
    // field being written in.
    const WidgetNode* layer = &focus;
    for (std::shared_ptr<WidgetNode> parent = layer->Parent(); parent.get() != &root; parent = parent->Parent()) {
        if (parent == nullptr) return false; // not in the tree
        layer = parent.get();
    }
    // A copy: a handler may close the layer it belongs to.
    const std::vector<std::shared_ptr<WidgetNode>> layers = root.Children();
    // The index drops inside the test, so the unsigned counter visits 2, 1, 0 for three layers and
    // never wraps in the body.
    for (std::size_t i = layers.size(); i-- > 0;) {
        if (layers[i].get() == layer) return false;
        if (layers[i]->HandleKeyOuter(input)) return true;
    }
    return false;
}

} // namespace

// Unlike a mouse event, a key that the focus holder declines is not passed on to the root.
bool WidgetRoot::HandleKeyInput(const KeyboardInput& input) {
    std::shared_ptr<WidgetNode> target = keyboardFocus_.lock();
    if (target == nullptr) target = root_;
    std::shared_ptr<ContainerWidget> root = root_; // a handler may reset the interface
    if (target != root && input.KeyCode == Keycode::Escape && OfferEscapeAbove(*root, *target, input)) return true;
    return target->HandleKeyOuter(input);
}

bool WidgetRoot::HandleTextInput(std::string_view text) {
    std::shared_ptr<WidgetNode> target = keyboardFocus_.lock();
    if (target == nullptr) target = root_;
    return target->HandleTextInputOuter(text);
}

void WidgetRoot::TickAll() {
    std::shared_ptr<ContainerWidget> root = root_;
    root->TickOuter();
}

void WidgetRoot::DrawPassAAll() {
    std::shared_ptr<ContainerWidget> root = root_;
    root->DrawPassAOuter();
}

void WidgetRoot::DrawPassBAll() {
    std::shared_ptr<ContainerWidget> root = root_;
    root->DrawPassBOuter();
}

std::shared_ptr<WidgetNode> WidgetRoot::OpenWindow(std::string_view id, WidgetArgs& args) {
    std::shared_ptr<ContainerWidget> root = root_;
    WidgetLoader& loader = RequireLoader();
    // Children beyond this count after a failed build came from that build: with 2 before and 4
    // after, the last two are removed.
    std::size_t before = root->Children().size();
    std::shared_ptr<WidgetNode> window;
    try {
        window = loader.LoadWidget(id, root.get(), args);
    } catch (...) {
        // No half-built window stays open: what the failed build attached
        // leaves the tree (its focus and logic objects are released).
        while (root->Children().size() > before) root->RemoveChild(root->Children().back().get());
        throw;
    }
    // Done only once the build has succeeded, so a failed one leaves the previous window attached.
    if (!windows_.empty()) root->HideChild(windows_.back().get());
    windows_.push_back(window);
    return window;
}

std::shared_ptr<WidgetNode> WidgetRoot::OpenWindowWithoutArgs(std::string_view id) {
    // These arguments end with the call, so nothing built from them may keep a reference to this
    // object.
    WidgetArgs args;
    return OpenWindow(id, args);
}

std::shared_ptr<WidgetNode> WidgetRoot::LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) {
    return RequireLoader().LoadWidget(id, parent, args);
}

std::shared_ptr<WidgetNode> WidgetRoot::TopWindow() const { return windows_.empty() ? nullptr : windows_.back(); }

void WidgetRoot::CloseWindow() {
    if (windows_.empty()) return;
    std::shared_ptr<ContainerWidget> root = root_;
    // The local reference keeps the window alive after it leaves the stack and the tree, so its
    // logic objects can still be called. The pop comes before that call, so they already see a
    // stack without it.
    std::shared_ptr<WidgetNode> closed = std::move(windows_.back());
    windows_.pop_back();
    root->RemoveChild(closed.get());
    closed->ForEachLogicObject([](WidgetLogic& logic) { logic.OnWindowClosed(); });
    if (windows_.empty()) return;
    std::shared_ptr<WidgetNode> top = windows_.back();
    // Attached before the callback, so OnWindowReturned runs with the window back in the tree.
    root->AddChild(top);
    top->ForEachLogicObject([](WidgetLogic& logic) { logic.OnWindowReturned(); });
}

// Each CloseWindow attaches the window below again for a moment. For a stack A, B, C the calls are
// C closed, B returned, B closed, A returned, A closed, so OnWindowReturned does not mean that a
// window stays open.
void WidgetRoot::CloseAllWindows() {
    std::shared_ptr<ContainerWidget> root = root_;
    root->RemoveChildren();
    while (!windows_.empty()) CloseWindow();
}

WidgetLoader& WidgetRoot::RequireLoader() const {
    if (loader_ == nullptr) throw NullReferenceError("No content is loaded to build user-interface windows from.");
    return *loader_;
}

void WidgetRoot::ThrowNotA(std::string_view id, const TypeInfo& type) {
    throw InvalidOperationError(fmt::format("The widget '{}' is not a {}.", id, type.Name()));
}

} // namespace Veltor
