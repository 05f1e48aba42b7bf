/*
 * Moves and zooms the world view by keys, screen edges, wheel and drags, and finds out what lies
 * under the pointer for the tooltip and the cursor. Held scroll keys, edge zones and the joystick
 * drag only record state, which Tick turns into movement; plain drags, zooms, jumps and bookmarks
 * move the view as their event arrives. The presenter is asked for anew at each use and may be
 * absent, in which case the handlers do little or nothing. Two pointers shared by all controls
 * tell which one last had a pointer event and which one holds the scroll keys. The hover result of
 * the last tick feeds HoverText, which the tooltip opened by MouseEntered asks for.
 */
#include "Veltor.Mods.Common/UI/WorldView/WorldViewportControl.h"

#include "Veltor.Game/Application/ApplicationCore.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/EntityIndex.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityTooltip.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/WorldTooltipProvider.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

// Borrowed pointers, shared by all controls. The destructor clears those that name the dying
// control, so neither is left pointing at a destroyed one.
WorldViewportControl* viewportActiveControl = nullptr;
WorldViewportControl* viewportKeyboardScrollControl = nullptr;

// Directions is a sum of single sides: the 3 of the top left row is the 1 of the top row plus the
// 2 of the left row.
struct ViewportCursorRow {
    int32_t Directions;
    std::string_view Scroll;
    std::string_view Joystick;
};

// In the order the cursors are looked for: corners before sides.
constexpr ViewportCursorRow ViewportCursorRows[] = {
    {3, "scroll-tl", "joystick-tl"},  {9, "scroll-tr", "joystick-tr"}, {6, "scroll-bl", "joystick-bl"},
    {12, "scroll-br", "joystick-br"}, {1, "scroll-t", "joystick-t"},   {4, "scroll-b", "joystick-b"},
    {2, "scroll-l", "joystick-l"},    {8, "scroll-r", "joystick-r"},
};

// A row matches when all its bits are set, whatever else is: 7 (top, left and bottom) meets the
// row of 3 first and gives top left, and 5 (top and bottom) gives top. 0 matches no row.
const ViewportCursorRow* ViewportCursorRowWithin(int32_t directions) noexcept {
    for (const ViewportCursorRow& row : ViewportCursorRows)
        if ((row.Directions & directions) == row.Directions) return &row;
    return nullptr;
}

// The chord bound to the name, or the fallback while the bindings give none.
KeyChordRef ViewportBoundKey(const std::shared_ptr<const KeyBindingLookup>& bindings, std::string_view name,
                             KeyChord fallback) {
    // The chord is worked out each time the reference is read, not fixed here, so the fallback
    // applies just as long as the bound chord is invalid.
    if (bindings == nullptr) return KeyChordRef([fallback] { return fallback; });
    return KeyChordRef([bound = bindings->Get(name), fallback] {
        const KeyChord chord = bound.GetValue();
        return chord.IsValid() ? chord : fallback;
    });
}

// An invalid chord stands for an unbound key and must not match. Bookmark keys have no default, so
// they stay in that state until they are bound.
bool ViewportKeyPressed(const KeyChordRef& key, const KeyboardInput& input) {
    return key.GetValue().IsValid() && key.IsActivatedBy(input);
}

// Key names count from 1 while indices count from 0: prefix Save with index 0 gives Save1.
// ListBindingNames and Initialize both build names here, which keeps the listed names equal to the
// bound ones.
std::string ViewportBookmarkKeyName(std::string_view prefix, int32_t index) {
    return std::string(prefix) + std::to_string(index + 1);
}

} // namespace

// These are lookup names for the key bindings, not display texts. The constructor pairs each with
// the DefaultChord of the same key.
std::string_view WorldViewportControl::KeyName(Key key) noexcept {
    switch (key) {
    case Key::ZoomIn: return "ZoomIn";
    case Key::ZoomOut: return "ZoomOut";
    case Key::ScrollUp: return "MapScrollUp";
    case Key::ScrollDown: return "MapScrollDown";
    case Key::ScrollLeft: return "MapScrollLeft";
    case Key::ScrollRight: return "MapScrollRight";
    case Key::JumpTop: return "MapJumpTop";
    case Key::JumpBottom: return "MapJumpBottom";
    case Key::JumpLeft: return "MapJumpLeft";
    case Key::JumpRight: return "MapJumpRight";
    }
    return {};
}

KeyChord WorldViewportControl::DefaultChord(Key key) noexcept {
    switch (key) {
    // The key that carries '+' on a US keyboard sends '=' (Plus only with
    // layouts that have a key of its own for it).
    case Key::ZoomIn: return KeyChord(Keycode::Equals);
    case Key::ZoomOut: return KeyChord(Keycode::Minus);
    case Key::ScrollUp: return KeyChord(Keycode::Up);
    case Key::ScrollDown: return KeyChord(Keycode::Down);
    case Key::ScrollLeft: return KeyChord(Keycode::Left);
    case Key::ScrollRight: return KeyChord(Keycode::Right);
    case Key::JumpTop: return KeyChord(Keycode::Home);
    case Key::JumpBottom: return KeyChord(Keycode::End);
    case Key::JumpLeft: return KeyChord(Keycode::Delete);
    case Key::JumpRight: return KeyChord(Keycode::PageDown);
    }
    return KeyChord::Invalid;
}

WorldViewportControl::WorldViewportControl(PresenterSource presenter, Settings settings, std::function<int64_t()> clock,
                                           std::shared_ptr<const KeyBindingLookup> bindings)
    : presenter_(std::move(presenter)), settings_(settings), clock_(std::move(clock)), bindings_(std::move(bindings)) {
    // Only the presenter source is required; a missing clock or missing bindings are replaced by
    // the engine's own. The bindings must be settled before the loop below, which casts 0 to
    // KeyCount - 1 to Key, so the enumeration has to stay contiguous from 0.
    if (!presenter_) throw ArgumentNullError("presenter");
    if (!clock_) clock_ = [] { return NowMilliseconds(); };
    if (bindings_ == nullptr) bindings_ = KeyBindingLookup::Current();
    for (int32_t i = 0; i < KeyCount; ++i)
        keys_[i] = ViewportBoundKey(bindings_, KeyName(static_cast<Key>(i)), DefaultChord(static_cast<Key>(i)));
}

WorldViewportControl::~WorldViewportControl() {
    // The tooltip's arguments point here: it goes with the control.
    if (std::shared_ptr<TooltipHostControl> host = tooltipHost_.Found()) host->HideTooltip(tooltipId_);
    if (viewportActiveControl == this) viewportActiveControl = nullptr;
    if (viewportKeyboardScrollControl == this) viewportKeyboardScrollControl = nullptr;
}

// The values are copied, so the result does not follow later changes of the game settings.
WorldViewportControl::Settings WorldViewportControl::SettingsOf(const WorldRenderer& renderer) {
    const GameSettings& game = renderer.World().GameSettingsSection();
    Settings settings;
    settings.EdgeScrolling = game.EdgeScroll;
    settings.EdgeMargin = game.EdgeScrollMargin;
    settings.ScrollSpeed = game.ViewportEdgeScrollStep;
    settings.ZoomSpeed = game.ZoomSpeed;
    settings.ZoomModifiers = game.ZoomModifier;
    settings.MouseScrollMode = game.MouseScroll;
    settings.DragThreshold = game.ViewportDragThreshold;
    settings.DragButtonRight = game.DragScrollRightButton;
    settings.DragButtonAlternate = game.DragScrollAlternateButton;
    return settings;
}

WorldViewportControl* WorldViewportControl::ActiveControl() noexcept { return viewportActiveControl; }
WorldViewportControl* WorldViewportControl::KeyboardScrollControl() noexcept { return viewportKeyboardScrollControl; }
void WorldViewportControl::ResetActiveControlsForTests() noexcept {
    viewportActiveControl = nullptr;
    viewportKeyboardScrollControl = nullptr;
}

// With a screen 100 wide and a margin of 5, x from 0 to 4 is the left zone and from 95 to 99 the
// right one; points beyond an edge count as in its zone. On a screen narrower than two margins
// both opposite bits can be set, and ScrollStep lets them cancel.
int32_t WorldViewportControl::EdgeDirectionsAt(Int2Pair point, Int2Pair screen, int32_t margin) noexcept {
    int32_t directions = 0;
    if (point.Y < margin) directions |= UpDirection;
    if (point.X < margin) directions |= LeftDirection;
    if (point.X >= screen.X - margin) directions |= RightDirection;
    if (point.Y >= screen.Y - margin) directions |= DownDirection;
    return directions;
}

// The speed is the distance covered in SpeedMilliseconds. Dividing by the length keeps a diagonal
// as fast as a straight scroll: for a t of that span and a speed of 30, up with right gives about
// (21.2, -21.2), again 30 long. The lower limit of 1 avoids a division by zero when no direction
// is left. The clamp keeps a long stall from throwing the view far away, and a clock that steps
// back moves nothing.
Float2Vector WorldViewportControl::ScrollStep(int32_t directions, int64_t elapsedMilliseconds, float speed) noexcept {
    float x = 0, y = 0;
    if ((directions & UpDirection) != 0) y -= 1;
    if ((directions & DownDirection) != 0) y += 1;
    if ((directions & LeftDirection) != 0) x -= 1;
    if ((directions & RightDirection) != 0) x += 1;
    const float t = static_cast<float>(std::clamp<int64_t>(elapsedMilliseconds, 0, MaxStepMilliseconds));
    const float n = std::max(1.0f, std::sqrt(x * x + y * y));
    const float f = t / (n * static_cast<float>(Settings::SpeedMilliseconds)) * speed;
    return {x * f, y * f};
}

std::optional<std::string_view> WorldViewportControl::ScrollCursorName(int32_t directions) noexcept {
    const ViewportCursorRow* row = ViewportCursorRowWithin(directions);
    if (row == nullptr) return std::nullopt;
    return row->Scroll;
}

std::optional<std::string_view> WorldViewportControl::JoystickCursorName(int32_t directions) noexcept {
    const ViewportCursorRow* row = ViewportCursorRowWithin(directions);
    if (row == nullptr) return std::nullopt;
    return row->Joystick;
}

namespace {

// The count of bookmark keys a definition gives: 0 when absent.
int32_t ViewportBookmarkCount(std::string_view widgetName, std::string_view text) {
    int32_t count = 0;
    // Text that is no integer and a number out of range fail alike, so a returned count always
    // lies within 0 to MaxBookmarkCount.
    if (!InvariantText::TryParseInt32(text, count) || count < 0 || count > WorldViewportControl::MaxBookmarkCount)
        throw ContentError("The world view '" + std::string(widgetName) + "' asks for " + std::string(text) +
                           " bookmarks: give a number from 0 to " +
                           std::to_string(WorldViewportControl::MaxBookmarkCount) + ".");
    return count;
}

} // namespace

std::vector<std::string> WorldViewportControl::ListBindingNames(std::string_view widgetName, const TextNode& definition,
                                                                const std::function<void(const std::string&)>& report) {
    // Reads the definition alone, with no control built. A count of 2 with the prefixes Save and
    // Restore lists Save1, Save2, Restore1, Restore2. A missing or empty prefix is reported, if
    // there is a report function, and its names are left out, whereas Initialize throws for it.
    const TextEntry* countEntry = definition.EntryWithKey("BookmarkCount");
    const int32_t count =
        countEntry == nullptr ? 0 : ViewportBookmarkCount(widgetName, countEntry->Node().Value().View());
    std::vector<std::string> names;
    if (count == 0) return names;
    for (std::string_view key : {std::string_view("SaveBookmarkPrefix"), std::string_view("RestoreBookmarkPrefix")}) {
        const TextEntry* prefix = definition.EntryWithKey(key);
        if (prefix == nullptr || prefix->Node().Value().View().empty()) {
            if (report)
                report("The world view '" + std::string(widgetName) + "' declares " + std::to_string(count) +
                       " bookmarks but no " + std::string(key) + ".");
            continue;
        }
        for (int32_t i = 0; i < count; ++i) names.push_back(ViewportBookmarkKeyName(prefix->Node().Value().View(), i));
    }
    return names;
}

void WorldViewportControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    // Called for its error alone: the count has just failed the same range test, so the call
    // throws with the shared message.
    if (BookmarkCount < 0 || BookmarkCount > MaxBookmarkCount)
        ViewportBookmarkCount(Label(), std::to_string(BookmarkCount));
    if (BookmarkCount > 0 && (SaveBookmarkPrefix.empty() || RestoreBookmarkPrefix.empty()))
        throw ContentError("The world view '" + Label() + "' declares " + std::to_string(BookmarkCount) +
                           " bookmarks but no SaveBookmarkPrefix or RestoreBookmarkPrefix.");
    // Emptied first, so that a second initialisation does not append to the keys of the first.
    saveKeys_.clear();
    restoreKeys_.clear();
    for (int32_t i = 0; i < BookmarkCount; ++i) {
        saveKeys_.push_back(
            ViewportBoundKey(bindings_, ViewportBookmarkKeyName(SaveBookmarkPrefix, i), KeyChord::Invalid));
        restoreKeys_.push_back(
            ViewportBoundKey(bindings_, ViewportBookmarkKeyName(RestoreBookmarkPrefix, i), KeyChord::Invalid));
    }
    // One empty slot for each key pair. The three lists must keep the same length, because
    // HandleKey uses the index of a key for its bookmark.
    bookmarks_.assign(static_cast<size_t>(BookmarkCount), std::nullopt);
}

// Compares squares, widened to 64 bits before multiplying so that long distances do not overflow.
// The threshold itself does not count as scrolling: with 5, an offset of (3, 4) gives 25 against
// 25 and is still a click, while (4, 4) gives 32 and scrolls.
bool WorldViewportControl::JoystickScrolling() const noexcept {
    if (!joystickOrigin_ || !joystickCurrent_) return false;
    const Int2Pair d = *joystickCurrent_ - *joystickOrigin_;
    const int64_t lengthSquared = int64_t{d.X} * d.X + int64_t{d.Y} * d.Y;
    return lengthSquared > int64_t{settings_.DragThreshold} * settings_.DragThreshold;
}

// Scrolling comes first, so that the hover is looked up in the view as this tick has moved it.
void WorldViewportControl::Tick() {
    TickScroll();
    UpdateHover();
}

namespace {

// The edges of the control that its CoveredBy widgets cover now.
Viewport::Insets ViewportCoveredEdges(const WorldViewportControl& control) {
    Viewport::Insets insets;
    if (control.CoveredBy.empty()) return insets;
    const UiRect own = control.RenderBounds();
    WidgetNode& root = WidgetRoot::Instance().Root();
    for (const std::string& id : control.CoveredBy) {
        const WidgetNode* widget = root.GetById(id);
        // A widget that does not exist or is not shown covers nothing. Since TickScroll asks again
        // on each tick, opening or closing a panel takes effect without any notice to this
        // control.
        if (widget == nullptr || !widget->IsShown()) continue;
        const UiRect r = widget->RenderBounds();
        if (r.Width <= 0 || r.Height <= 0) continue;
        // The longer side decides: a widget at least as tall as wide can cover only the left or
        // right edge, a wider one only the top or bottom, and one that reaches neither covers
        // nothing. In a view from 0 to 800, a tall panel at 600 with a width of 200 gives a right
        // inset of 200. Of several widgets on one edge the deepest counts; they are not added up.
        if (r.Height >= r.Width) {
            if (r.X <= own.X)
                insets.Left = std::max(insets.Left, r.Right() - own.X);
            else if (r.Right() >= own.Right())
                insets.Right = std::max(insets.Right, own.Right() - r.X);
        } else if (r.Y <= own.Y) {
            insets.Top = std::max(insets.Top, r.Bottom() - own.Y);
        } else if (r.Bottom() >= own.Bottom()) {
            insets.Bottom = std::max(insets.Bottom, own.Bottom() - r.Y);
        }
    }
    return insets;
}

} // namespace

void WorldViewportControl::ScrollByStep(Viewport& view, Float2Vector step) {
    // Window pixels over the zoom, as Viewport::Scroll converts them.
    const float inverse = 1.0f / view.Zoom();
    // The centre moves by whole pixels, so the fraction is carried over, or a slow scroll would
    // never move at all. Steps of 0.4 at zoom 1 move 0, 0 and then 1, with 0.2 left. Truncation
    // treats both directions alike, where rounding down would favour one.
    const float x = step.X * inverse + scrollRemainder_.X;
    const float y = step.Y * inverse + scrollRemainder_.Y;
    const float wholeX = std::trunc(x);
    const float wholeY = std::trunc(y);
    scrollRemainder_ = {x - wholeX, y - wholeY};
    const Int2Pair target = view.Centre() + Int2Pair(SaturatingCast<int32_t>(wholeX), SaturatingCast<int32_t>(wholeY));
    view.SetCentreWithinMap(target);
    // Nothing is owed against the map's edge.
    if (view.Centre().X != target.X) scrollRemainder_.X = 0;
    if (view.Centre().Y != target.Y) scrollRemainder_.Y = 0;
}

// One source of movement acts per tick: the joystick first, then a plain drag, and only without
// either the keys and screen edges together.
void WorldViewportControl::TickScroll() {
    WorldRenderer* renderer = presenter_();
    if (renderer == nullptr) return;
    // Refreshed ahead of the early returns below, so that it stays current during drags too.
    renderer->Viewport().SetCoveredEdges(ViewportCoveredEdges(*this));
    // The offset from the press point acts as a velocity and is applied again on every tick, even
    // while the pointer rests. A speed of 30 and an offset of 50 scroll by 15 a tick.
    if (JoystickScrolling()) {
        const Int2Pair d = *joystickCurrent_ - *joystickOrigin_;
        const float factor = settings_.ScrollSpeed * 0.01f;
        renderer->Viewport().Scroll(SaturatingCast<int32_t>(std::round(factor * static_cast<float>(d.X))),
                                    SaturatingCast<int32_t>(std::round(factor * static_cast<float>(d.Y))), false);
        return;
    }
    // HandleDrag has already moved the view as the pointer events came in.
    if (dragScrolling_) return;
    const int64_t now = clock_();
    // Without a focus callback the window counts as focused.
    const bool focused = !WindowFocused || WindowFocused();
    // The pointer's position is in interface pixels: so is the screen it is
    // measured against, or the far edges' zones would be wider or narrower
    // than the margin whenever the interface is scaled.
    edgeDirections_ = settings_.EdgeScrolling && focused && pointer_
                          ? EdgeDirectionsAt(*pointer_, renderer->Target().InterfaceSize(), settings_.EdgeMargin)
                          : 0;
    // Another control has taken over the scroll keys, and the releases may go to it; directions
    // still held here would otherwise scroll on without end.
    if (viewportKeyboardScrollControl != nullptr && viewportKeyboardScrollControl != this) keyboardDirections_ = 0;
    const int32_t directions = keyboardDirections_ | edgeDirections_;
    if (directions == 0) {
        // Forgetting the time makes the next scroll begin with FirstStepMilliseconds instead of
        // the length of the pause, and a leftover fraction does not leak into it.
        lastScrollTime_.reset();
        scrollRemainder_ = {};
        return;
    }
    // The first step of a scroll moves as far as the speed's own span.
    const int64_t elapsed = lastScrollTime_ ? now - *lastScrollTime_ : FirstStepMilliseconds;
    ScrollByStep(renderer->Viewport(), ScrollStep(directions, elapsed, settings_.ScrollSpeed));
    lastScrollTime_ = now;
}

// Tries the scroll keys, zoom, jumps, bookmark saving and bookmark restoring in that order, and
// offers what is left to the world's input mode. Scroll keys only set bits for TickScroll, so they
// are tracked even without a presenter; the others act at once and on key down alone.
bool WorldViewportControl::HandleKey(const KeyboardInput& input) {
    static constexpr std::pair<Key, int32_t> scrollKeys[] = {
        {Key::ScrollUp, UpDirection},
        {Key::ScrollDown, DownDirection},
        {Key::ScrollLeft, LeftDirection},
        {Key::ScrollRight, RightDirection},
    };
    for (const auto& [key, direction] : scrollKeys) {
        const KeyChord chord = ChordOf(key);
        if (!chord.IsValid() || chord.Key() != input.KeyCode) continue;
        // Modifiers are ignored on release. Otherwise letting go of the modifier before the key
        // would leave the direction set and the view scrolling.
        if (input.Kind != KeyInputKind::Down)
            keyboardDirections_ &= ~direction;
        else if (chord.Modifiers() == ModifierKeys::None || chord.Modifiers() == input.Modifiers) {
            // A chord without modifiers scrolls whatever else is held; one with modifiers needs
            // exactly those. On a mismatch no bit is set, but the key still counts as handled.
            keyboardDirections_ |= direction;
            viewportKeyboardScrollControl = this;
        }
        return true;
    }
    if (input.Kind != KeyInputKind::Down) return false;
    WorldRenderer* renderer = presenter_();
    if (renderer == nullptr) return false;
    Viewport& view = renderer->Viewport();
    const auto pressed = [&](Key key) { return ViewportKeyPressed(keys_[static_cast<int32_t>(key)], input); };
    // Plus zooms in however it is typed (its own key, Shift with the key
    // that carries it on a US keyboard, the keypad's), and the keypad's
    // minus zooms out, whatever the bindings. Like the wheel, the keys zoom
    // at the pointer while it is over the view.
    const bool plus = input.KeyCode == Keycode::Plus || input.KeyCode == Keycode::KpPlus ||
                      (input.KeyCode == Keycode::Equals && HasModifier(input.Modifiers, ModifierKeys::Shift));
    const bool zoomIn = pressed(Key::ZoomIn) || plus;
    if (zoomIn || pressed(Key::ZoomOut) || input.KeyCode == Keycode::KpMinus) {
        const float step = zoomIn ? KeyZoomStep : -KeyZoomStep;
        if (pointer_)
            view.AdjustZoomAt(*pointer_, step);
        else
            view.AdjustZoom(step);
        return true;
    }
    const Int2Pair centre = view.Centre();
    const IntRect& bounds = view.MapBounds();
    // Each jump changes one axis and keeps the other. The targets lie on the border of the map,
    // and SetCentreWithinMap settles where the centre may really go.
    const std::pair<Key, Int2Pair> jumps[] = {
        {Key::JumpTop, {centre.X, 0}},
        {Key::JumpBottom, {centre.X, bounds.Bottom()}},
        {Key::JumpLeft, {0, centre.Y}},
        {Key::JumpRight, {bounds.Right(), centre.Y}},
    };
    for (const auto& [key, target] : jumps) {
        if (!pressed(key)) continue;
        view.SetCentreWithinMap(target);
        return true;
    }
    for (size_t i = 0; i < saveKeys_.size(); ++i) {
        if (!ViewportKeyPressed(saveKeys_[i], input)) continue;
        // Overwrites an earlier bookmark in this slot. Bookmarks live in the control only and are
        // emptied by Initialize.
        bookmarks_[i] = centre;
        return true;
    }
    for (size_t i = 0; i < restoreKeys_.size(); ++i) {
        if (!ViewportKeyPressed(restoreKeys_[i], input)) continue;
        // An empty slot moves nothing, yet the key is handled and does not reach the input mode.
        if (bookmarks_[i]) view.SetCentreWithinMap(*bookmarks_[i]);
        return true;
    }
    SimulationWorld& world = renderer->World();
    auto* mode = TypeCast<WorldInputMode>(world.InputMode());
    return mode != nullptr && mode->HandleKey(world, input);
}

// The button that began a press stays in force until ClearDrag, so press and release are judged by
// the same one. Otherwise equal settings, both on or both off, choose the middle button and
// differing ones the right.
int32_t WorldViewportControl::DragButton() const noexcept {
    if (dragButton_ != 0) return dragButton_;
    return settings_.DragButtonRight == settings_.DragButtonAlternate ? static_cast<int32_t>(PointerButtons::Middle)
                                                                      : static_cast<int32_t>(PointerButtons::Right);
}

// Ends plain and joystick drags alike. A dragButton_ of 0 is the mark for no press. Callers that
// report whether a scroll was under way must ask before this call, since nothing of it is left
// afterwards.
void WorldViewportControl::ClearDrag() noexcept {
    joystickOrigin_.reset();
    joystickCurrent_.reset();
    dragPress_.reset();
    dragScrolling_ = false;
    dragButton_ = 0;
}

bool WorldViewportControl::HandleMouse(const PointerInput& input) {
    viewportActiveControl = this;
    if (input.Kind == PointerEventKind::Cancel) {
        // Without a pointer position edge scrolling stops and the next UpdateHover finds nothing.
        pointer_.reset();
        const bool wasScrolling = JoystickScrolling() || dragScrolling_;
        ClearDrag();
        ForceYieldMouseFocus();
        return wasScrolling;
    }
    // The position before this event is what HandleDrag measures its step from; with none known
    // the present one is used and the step is zero.
    const std::optional<Int2Pair> last = pointer_;
    pointer_ = input.Position;
    WorldRenderer* renderer = presenter_();
    if (renderer == nullptr) return false;
    if (input.Kind == PointerEventKind::Scroll) {
        const auto held = static_cast<int32_t>(input.Modifiers);
        // All configured modifiers must be held, and further ones do no harm. With none configured
        // every wheel event zooms.
        if ((held & settings_.ZoomModifiers) == settings_.ZoomModifiers) {
            renderer->Viewport().AdjustZoomAt(input.Position, settings_.ZoomSpeed * static_cast<float>(input.Offset.Y));
            return true;
        }
    }
    const int32_t button = DragButton();
    const bool buttonHeld = (static_cast<int32_t>(input.Buttons) & button) != 0;
    // Presses and releases matter only if they carry the drag button. Moves pass regardless, and
    // the handlers below drop those that belong to no press.
    if (input.Kind != PointerEventKind::Move && !buttonHeld) return JoystickScrolling() || dragScrolling_;
    int32_t mode = settings_.MouseScrollMode;
    // In joystick mode with the right button as drag button, events that carry the button are
    // handled as a plain drag.
    if (mode == JoystickScrollMode && settings_.DragButtonRight &&
        button == static_cast<int32_t>(PointerButtons::Right))
        mode = buttonHeld ? DragScrollMode : JoystickScrollMode;
    if (mode == DragScrollMode || mode == InvertedDragScrollMode)
        return HandleDrag(input, mode == InvertedDragScrollMode, last.value_or(input.Position), *renderer);
    if (mode == JoystickScrollMode) return HandleJoystick(input);
    return JoystickScrolling() || dragScrolling_;
}

bool WorldViewportControl::HandleDrag(const PointerInput& input, bool inverted, Int2Pair previous,
                                      WorldRenderer& renderer) {
    switch (input.Kind) {
    case PointerEventKind::Down:
        // A second press during a drag, or a refused focus, changes nothing and leaves the event
        // unhandled.
        if (dragPress_ || !TakeMouseFocus(input)) return false;
        dragButton_ = DragButton();
        dragPress_ = input.Position;
        return true;
    case PointerEventKind::Move: {
        if (!dragPress_) return false;
        const Int2Pair d = input.Position - *dragPress_;
        const int64_t lengthSquared = int64_t{d.X} * d.X + int64_t{d.Y} * d.Y;
        // Stays set once the threshold is passed, even if the pointer returns to the press point,
        // until ClearDrag.
        if (lengthSquared > int64_t{settings_.DragThreshold} * settings_.DragThreshold) dragScrolling_ = true;
        if (dragScrolling_) {
            // Only the step since the last event is scrolled, so crossing the threshold does not
            // make the view jump by the whole distance from the press. A pointer going from 100 to
            // 110 scrolls by -10, or by 10 when inverted.
            const Int2Pair delta = previous - input.Position;
            renderer.Viewport().Scroll(inverted ? -delta.X : delta.X, inverted ? -delta.Y : delta.Y, false);
        }
        return true;
    }
    case PointerEventKind::Up: {
        const bool wasDragging = dragScrolling_;
        ClearDrag();
        YieldMouseFocus(input);
        // A press that never passed the threshold is reported as unhandled, which leaves it usable
        // as a click.
        return wasDragging;
    }
    default: return dragScrolling_;
    }
}

bool WorldViewportControl::HandleJoystick(const PointerInput& input) {
    switch (input.Kind) {
    case PointerEventKind::Down:
        if (!TakeMouseFocus(input)) return false;
        dragButton_ = DragButton();
        joystickOrigin_ = input.Position;
        return true;
    case PointerEventKind::Move:
        // No press has been taken, so the move is a plain hover. During a press this only updates
        // the offset; the scrolling itself is done by TickScroll.
        if (dragButton_ == 0) return false;
        if (!joystickOrigin_) joystickOrigin_ = input.Position;
        joystickCurrent_ = input.Position;
        return JoystickScrolling();
    case PointerEventKind::Up: {
        const bool wasScrolling = JoystickScrolling();
        ClearDrag();
        YieldMouseFocus(input);
        return wasScrolling;
    }
    default: return JoystickScrolling();
    }
}

bool WorldViewportControl::YieldMouseFocus(const PointerInput& input) {
    // Losing the focus ends a drag in progress, whoever caused it. The focus has to be tested
    // before the base class is called, as that call gives it up.
    ClearDrag();
    if (HasMouseFocus() && viewportActiveControl == this) viewportActiveControl = nullptr;
    WidgetNode::YieldMouseFocus(input);
    return true;
}

bool WorldViewportControl::YieldKeyboardFocus() {
    // Releases of the keys held now may no longer arrive here, so the directions are dropped
    // rather than left to scroll on.
    keyboardDirections_ = 0;
    if (viewportKeyboardScrollControl == this) viewportKeyboardScrollControl = nullptr;
    WidgetNode::YieldKeyboardFocus();
    return true;
}

int32_t WorldViewportControl::BlockedDirections() const {
    WorldRenderer* renderer = presenter_();
    return renderer == nullptr ? 0 : renderer->Viewport().EdgeFlags();
}

std::optional<std::string> WorldViewportControl::Cursor() const {
    // While dragging, the cursor shows the sides on which the view can go no further, or the
    // default one if there are none. Otherwise only the control that had the last pointer event
    // shows an edge cursor; held scroll keys do not affect it.
    if (JoystickScrolling() || dragScrolling_) {
        const std::optional<std::string_view> name = JoystickCursorName(BlockedDirections());
        return std::string(name.value_or(DefaultJoystickCursor));
    }
    if (!settings_.EdgeScrolling || viewportActiveControl != this) return std::nullopt;
    const ViewportCursorRow* row = ViewportCursorRowWithin(edgeDirections_);
    if (row == nullptr) return std::nullopt;
    std::string name(row->Scroll);
    // A corner counts as blocked only when both its sides are: at the top left, 3, with just the
    // top blocked, 1, the plain cursor stays.
    if ((BlockedDirections() & row->Directions) == row->Directions) name += BlockedCursorSuffix;
    return name;
}

namespace {

// The entity's first tooltip, or none.
const EntityTooltip* ViewportFirstTooltip(const SimEntity& entity) {
    for (const EntityTooltip& tooltip : entity.All<EntityTooltip>()) return &tooltip;
    return nullptr;
}

} // namespace

// The lock ends inside this call, so the result keeps nothing alive; ask again instead of storing
// it.
SimEntity* WorldViewportControl::HoverEntity() const noexcept {
    // The world may hold on to an entity that left it for a while.
    SimEntity* entity = hoverEntity_.lock().get();
    return entity != nullptr && entity->InWorld() && !entity->Destroyed() ? entity : nullptr;
}

void WorldViewportControl::SetHoverEntity(SimEntity* entity) {
    hoverEntity_ = entity != nullptr ? entity->weak_from_this() : std::weak_ptr<SimEntity>();
}

// The stored tooltip is a raw pointer obtained from the entity, so it is handed out only after
// HoverEntity has confirmed that the entity is still there.
const EntityTooltip* WorldViewportControl::HoverTooltip() const noexcept {
    return HoverEntity() == nullptr ? nullptr : hoverTooltip_;
}

// Looks for an entity first, then a frozen image, then a world tooltip provider, and stops at the
// first whose tooltip the viewer may see. Everything is reset beforehand, so each early return
// leaves a consistent result with no trace of the last tick.
void WorldViewportControl::UpdateHover() {
    hoverKind_ = NoHover;
    hoverEntity_.reset();
    hoverTooltip_ = nullptr;
    hoverFrozen_.reset();
    hoverProvider_ = nullptr;
    WorldRenderer* renderer = presenter_();
    if (renderer == nullptr || !pointer_) return;
    SimulationWorld& world = renderer->World();
    const GridMap* map = world.Map();
    if (map == nullptr) return;
    const PackedCell cell = renderer->Viewport().ViewToWorld(*pointer_);
    if (!map->Contains(cell)) return;
    // Decided before any entity is looked at, so that the tooltip does not give away what stands
    // on unexplored ground.
    if (world.NotExploredAtCell(cell)) {
        hoverKind_ = HiddenGroundHover;
        return;
    }
    const ParticipantObject* viewer =
        world.ViewingParticipant() != nullptr ? world.ViewingParticipant() : world.LocalParticipant();
    PointerInput at;
    at.Kind = PointerEventKind::Move;
    at.Position = *pointer_;
    for (const EntityPolygonEntry& entry : renderer->Index().ShapesAtScreen(at)) {
        SimEntity* entity = entry.Entity;
        // A shape in the index is not enough: the entity must still be in the world and not be
        // hidden from the viewer.
        if (entity == nullptr || !entity->InWorld() || world.HiddenFromViewer(*entity)) continue;
        const EntityTooltip* tooltip = ViewportFirstTooltip(*entity);
        if (tooltip == nullptr || !tooltip->IsTooltipVisible(*entity, viewer)) continue;
        hoverTooltip_ = tooltip;
        SetHoverEntity(entity);
        hoverKind_ = EntityHover;
        return;
    }
    SimEntity* viewerEntity = viewer != nullptr ? viewer->ParticipantEntity() : nullptr;
    if (const FrozenImageLayer* images =
            viewerEntity != nullptr ? viewerEntity->GetOrDefault<FrozenImageLayer>() : nullptr) {
        for (FrozenImage* image : renderer->Index().FrozenImagesAtScreen(viewer, at)) {
            if (!image->Shown()) continue;
            // The image's tooltip is its entity's, while the entity lives.
            const SimEntity* live = image->LiveEntity();
            const EntityTooltip* tooltip = live != nullptr ? ViewportFirstTooltip(*live) : nullptr;
            if (tooltip == nullptr || !tooltip->IsTooltipVisible(*live, viewer)) continue;
            // The index hands out a raw pointer. The image is fetched again by its ID from the
            // viewer's own layer, which gives a handle that can be kept until the next tick; a
            // viewer without such a layer therefore gets no image hover.
            hoverFrozen_ = images->GetById(image->ID());
            hoverKind_ = FrozenImageHover;
            return;
        }
    }
    // Providers are asked last, and by world pixel instead of cell.
    if (SimEntity* worldEntity = world.WorldEntity()) {
        const Int2Pair pixel = renderer->Viewport().ScreenToWorldScaled(*pointer_);
        for (WorldTooltipProvider& provider : worldEntity->All<WorldTooltipProvider>()) {
            if (!provider.IsTooltipVisible(pixel, viewer)) continue;
            hoverProvider_ = &provider;
            hoverKind_ = ProviderHover;
            return;
        }
    }
}

std::optional<std::string> WorldViewportControl::HoverText() const {
    // May be asked at any time between two updates, so each case checks again that what was found
    // still exists and answers with no text if not. The image case looks up its tooltip anew,
    // because hoverTooltip_ is set for entities only.
    switch (hoverKind_) {
    case HiddenGroundHover: return LocalizeText(HiddenGroundTextKey);
    case EntityHover: {
        const SimEntity* entity = HoverEntity();
        const EntityTooltip* tooltip = HoverTooltip();
        if (entity == nullptr || tooltip == nullptr) return std::nullopt;
        return tooltip->TooltipText(*entity);
    }
    case FrozenImageHover: {
        const std::shared_ptr<FrozenImage> image = HoverFrozen();
        const SimEntity* live = image != nullptr ? image->LiveEntity() : nullptr;
        const EntityTooltip* tooltip = live != nullptr ? ViewportFirstTooltip(*live) : nullptr;
        if (tooltip == nullptr) return std::nullopt;
        return tooltip->TooltipText(*live);
    }
    case ProviderHover:
        if (hoverProvider_ == nullptr) return std::nullopt;
        return hoverProvider_->TooltipText();
    default: return std::nullopt;
    }
}

// The layout names the template, so the arguments cover what different templates ask for:
// WorldTooltipPanel takes the world and this control, a plain text tooltip the text function. The
// world is null while no presenter runs.
void WorldViewportControl::MouseEntered() {
    if (!TooltipContainer) return;
    TooltipHostControl& host = tooltipHost_.Get(*this, *TooltipContainer);
    WidgetArgs arguments;
    WorldRenderer* renderer = presenter_();
    arguments.Set(std::string(WorldArgument), renderer != nullptr ? &renderer->World() : nullptr);
    arguments.Set(std::string(ControlArgument), this);
    // The tooltip may outlive this control: its text asks through a weak reference.
    std::weak_ptr<WidgetNode> self = weak_from_this();
    const std::function<std::optional<std::string>()> text = [self]() -> std::optional<std::string> {
        std::shared_ptr<WidgetNode> control = self.lock();
        if (control == nullptr) return std::nullopt;
        // The cast holds because the weak reference was taken from this control.
        return static_cast<const WorldViewportControl&>(*control).HoverText();
    };
    arguments.Set(std::string(TooltipHostControl::TextArgument), text);
    // The id is kept so that MouseExited and the destructor can name the tooltip to hide.
    tooltipId_ = host.ShowTooltip(TooltipTemplate, std::move(arguments));
}

void WorldViewportControl::MouseExited() {
    if (!TooltipContainer) return;
    tooltipHost_.Get(*this, *TooltipContainer).HideTooltip(tooltipId_);
}

// Every point asked about is a hit.
bool WorldViewportControl::HitTest(Int2Pair) const { return true; }

namespace {

// A layout's world view follows whichever presenter runs: the control may
// outlive the one it was made under.
std::unique_ptr<WorldViewportControl> MakeWorldViewportControl(WorldRenderer& renderer) {
    // The renderer passed in only supplies the settings. The presenter is looked up on each call
    // and can be null, hence the checks throughout the methods above.
    return std::make_unique<WorldViewportControl>([] { return ApplicationCore::Presenter(); },
                                                  WorldViewportControl::SettingsOf(renderer));
}

} // namespace

const TypeInfo& WorldViewportControl::StaticType() {
    using T = WorldViewportControl;
    // The field names are the spelling that layouts use. The bookmark fields must be filled before
    // Initialize runs, since it checks them and builds the bookmark keys from them.
    static const TypeInfo& info = TypeInfo::Describe<T>("WorldViewportControl")
                                      .Base<WidgetNode>()
                                      .Field("SaveBookmarkPrefix", &T::SaveBookmarkPrefix)
                                      .Field("RestoreBookmarkPrefix", &T::RestoreBookmarkPrefix)
                                      .Field("BookmarkCount", &T::BookmarkCount)
                                      .Field("CoveredBy", &T::CoveredBy)
                                      .Field("TooltipTemplate", &T::TooltipTemplate)
                                      .Field("TooltipContainer", &T::TooltipContainer)
                                      .Constructor({RendererArgument}, &MakeWorldViewportControl);
    return info;
}

} // namespace Veltor::Common
