#pragma once

// The widget over the shown world that moves its view: it covers the whole
// window, scrolls the viewport while a scroll key is held or the pointer
// rests within the edge margin of the window, drags the view with the drag
// button (or steers it like a joystick in that scroll mode), zooms by the
// wheel (around the pointer, when the event holds the zoom modifiers the
// settings ask for) and by the zoom keys (a quarter step each), jumps to the
// map's edges and keeps numbered camera bookmarks. Its cursor shows the
// direction of the scroll, marked where the map's edge blocks the view.
//
// Scrolling by keys and edge goes by time: each tick moves the view by the
// scroll speed for the milliseconds since the last step (at most
// MaxStepMilliseconds, so that a stall does not throw the view across the
// map), and a diagonal is no faster than a straight line. What a step moves
// short of a whole world pixel is carried into the next one, so the same
// time scrolls the same distance however often the control ticks.
// Directions are bits: up 1, left 2, down 4, right 8 (the viewport's edge
// flags use the same bits).
//
// Keys are read through the content's key bindings by name; a name the
// bindings lack, or bind to nothing, keeps its default chord. Keys the
// control does not use go to the world's input mode.
//
// Every tick it also works out what lies under the pointer: ground the
// viewer has not explored, an entity with a tooltip, a frozen image whose
// entity has one, or else the first tooltip provider of the world entity
// that wants its tooltip shown. While the pointer is over the control, the
// tooltip host named by TooltipContainer shows TooltipTemplate with the
// world, this control and the hover text as arguments.
//
// Layout fields: SaveBookmarkPrefix, RestoreBookmarkPrefix, BookmarkCount;
// bookmark key i is the binding named prefix + (i + 1). CoveredBy names the
// widgets that lie over the view at the window's edges (a side bar): while
// one is shown, the edge of the control it touches counts as covered (a
// widget taller than wide covers the left or right edge, one wider than
// tall the top or bottom edge), and the viewport lets that much of the
// view reach past the map, so that the map's edge shows beside it.
//
//     WorldViewport@world-view:
//         SaveBookmarkPrefix: CameraSave
//         RestoreBookmarkPrefix: CameraRestore
//         BookmarkCount: 4
//         CoveredBy: SIDEBAR

#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FrozenImage;
class KeyBindingLookup;
class SimEntity;
class TextNode;
class Viewport;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EntityTooltip;
class WorldTooltipProvider;

class WorldViewportControl final : public WidgetNode {
public:
    static constexpr int32_t UpDirection = 1;
    static constexpr int32_t LeftDirection = 2;
    static constexpr int32_t DownDirection = 4;
    static constexpr int32_t RightDirection = 8;
    // The time one step may scroll for, and the time the first step of a
    // scroll goes for (the speed is in pixels per 25 ms).
    static constexpr int64_t MaxStepMilliseconds = 100;
    static constexpr int64_t FirstStepMilliseconds = 25;
    static constexpr float KeyZoomStep = 0.25f;
    // More bookmarks than this in a definition is a content fault.
    static constexpr int32_t MaxBookmarkCount = 100;
    // Appended to a scroll cursor whose directions are all blocked.
    static constexpr std::string_view BlockedCursorSuffix = "-blocked";
    static constexpr std::string_view DefaultJoystickCursor = "joystick-all";

    // What the pointer is over.
    static constexpr int32_t NoHover = 0;
    static constexpr int32_t HiddenGroundHover = 1;
    static constexpr int32_t EntityHover = 2;
    static constexpr int32_t FrozenImageHover = 3;
    static constexpr int32_t ProviderHover = 4;
    static constexpr std::string_view DefaultTooltipTemplate = "WORLD_TOOLTIP";
    // The layout's construction argument: the presenter the control starts
    // under (WorldRenderer*).
    static constexpr std::string_view RendererArgument = "worldRenderer";
    // The message of the hover text over unexplored ground.
    static constexpr std::string_view HiddenGroundTextKey = "world-tooltip-unexplored";
    // The tooltip's arguments beside the host's text argument: the world
    // (SimulationWorld*) and this control (WorldViewportControl*).
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view ControlArgument = "viewport";

    // Mouse scroll modes.
    static constexpr int32_t DragScrollMode = 1;
    static constexpr int32_t InvertedDragScrollMode = 2;
    static constexpr int32_t JoystickScrollMode = 3;

    struct Settings {
        bool EdgeScrolling = true;
        // In window pixels.
        int32_t EdgeMargin = 0;
        // Window pixels per 25 ms.
        float ScrollSpeed = 0;
        static constexpr int64_t SpeedMilliseconds = 25;
        // The zoom exponent per wheel step.
        float ZoomSpeed = 0;
        // Every one of these modifier bits must be held for the wheel to zoom.
        int32_t ZoomModifiers = 0;
        // 1 drag, 2 inverted drag, 3 joystick; anything else: no drag scroll.
        int32_t MouseScrollMode = 0;
        // In window pixels.
        int32_t DragThreshold = 0;
        bool DragButtonRight = false;
        bool DragButtonAlternate = false;
    };

    // The key binding names of the ten fixed keys, and their defaults.
    enum class Key : int32_t {
        ZoomIn,
        ZoomOut,
        ScrollUp,
        ScrollDown,
        ScrollLeft,
        ScrollRight,
        JumpTop,
        JumpBottom,
        JumpLeft,
        JumpRight,
    };
    static constexpr int32_t KeyCount = 10;
    static std::string_view KeyName(Key key) noexcept;
    static KeyChord DefaultChord(Key key) noexcept;

    // The view of whatever presenter the source gives when asked (none: the
    // control does nothing), so that the control may outlive a presenter.
    using PresenterSource = std::function<WorldRenderer*()>;

    // The clock gives milliseconds (the engine's clock when none is given).
    // The keys come from the bindings given, else the current ones, else
    // the defaults. ArgumentNullError for no source.
    WorldViewportControl(PresenterSource presenter, Settings settings, std::function<int64_t()> clock = {},
                         std::shared_ptr<const KeyBindingLookup> bindings = {});
    ~WorldViewportControl() override;
    // The settings of the game settings section of the presenter's world.
    static Settings SettingsOf(const WorldRenderer& renderer);

    // Layout fields (see above); an empty prefix is none.
    std::string SaveBookmarkPrefix;
    std::string RestoreBookmarkPrefix;
    int32_t BookmarkCount = 0;
    std::vector<std::string> CoveredBy;
    // Whether the game window has the input focus: edge scrolling waits
    // for it. None: always.
    std::function<bool()> WindowFocused;
    // The tooltip widget's template id, and the id of the tooltip host under
    // the root (none: no tooltip).
    std::string TooltipTemplate{DefaultTooltipTemplate};
    std::optional<std::string> TooltipContainer;

    // The hover state, as the last tick found it. The entity and the frozen
    // image are held weakly: one gone since (an entity that left the world
    // or was destroyed) reads as none.
    int32_t HoverKind() const noexcept { return hoverKind_; }
    void SetHoverKind(int32_t kind) noexcept { hoverKind_ = kind; }
    SimEntity* HoverEntity() const noexcept;
    void SetHoverEntity(SimEntity* entity);
    // The hover entity's tooltip; none once the entity is gone.
    const EntityTooltip* HoverTooltip() const noexcept;
    void SetHoverTooltip(const EntityTooltip* tooltip) noexcept { hoverTooltip_ = tooltip; }
    std::shared_ptr<FrozenImage> HoverFrozen() const noexcept { return hoverFrozen_.lock(); }
    void SetHoverFrozen(const std::shared_ptr<FrozenImage>& image) { hoverFrozen_ = image; }
    // Valid while the world lives.
    WorldTooltipProvider* HoverProvider() const noexcept { return hoverProvider_; }
    void SetHoverProvider(WorldTooltipProvider* provider) noexcept { hoverProvider_ = provider; }
    // The text of what the pointer is over; none when nothing has one.
    std::optional<std::string> HoverText() const;
    // Works the hover state out for the last pointer position.
    void UpdateHover();

    int32_t KeyboardDirections() const noexcept { return keyboardDirections_; }
    int32_t EdgeDirections() const noexcept { return edgeDirections_; }
    bool DragScrolling() const noexcept { return dragScrolling_; }
    bool JoystickScrolling() const noexcept;
    const std::vector<std::optional<Int2Pair>>& Bookmarks() const noexcept { return bookmarks_; }
    // The chord of a fixed key as it stands.
    KeyChord ChordOf(Key key) const { return keys_[static_cast<int32_t>(key)].GetValue(); }

    // The edges of a screen of that size whose margin holds the point.
    static int32_t EdgeDirectionsAt(Int2Pair point, Int2Pair screen, int32_t margin) noexcept;
    // The scroll of one step: the directions' unit vectors summed (opposite
    // ones cancel), normalised, for the milliseconds given (at most
    // MaxStepMilliseconds).
    static Float2Vector ScrollStep(int32_t directions, int64_t elapsedMilliseconds, float speed) noexcept;
    // The cursor name of a direction set: the first of up-left, up-right,
    // left-down, down-right, up, down, left, right wholly inside it (none
    // for none), for scrolling or for the joystick.
    static std::optional<std::string_view> ScrollCursorName(int32_t directions) noexcept;
    static std::optional<std::string_view> JoystickCursorName(int32_t directions) noexcept;

    // The bookmark key names a definition (a WorldViewport node) declares:
    // the save names, then the restore names. A prefix missing while the
    // count is not 0 is reported (naming the widget) and gives no names;
    // a count that is no number, negative or above MaxBookmarkCount is a
    // ContentError naming the widget.
    static std::vector<std::string> ListBindingNames(std::string_view widgetName, const TextNode& definition,
                                                     const std::function<void(const std::string&)>& report);

    // Builds the bookmark keys and empty bookmarks. ContentError naming
    // the widget for a count below 0 or above MaxBookmarkCount, or a prefix
    // missing while the count is not 0.
    void Initialize(WidgetArgs& args) override;
    void Tick() override;
    bool HandleKey(const KeyboardInput& input) override;
    bool HandleMouse(const PointerInput& input) override;
    // The whole window.
    bool HitTest(Int2Pair point) const override;
    // Both end the drag or the keyboard scroll, and answer true.
    bool YieldMouseFocus(const PointerInput& input) override;
    bool YieldKeyboardFocus() override;
    // Show and hide the hover tooltip through the host. NullReferenceError
    // when TooltipContainer names no tooltip host under the root.
    void MouseEntered() override;
    void MouseExited() override;

    // The cursor while the view drags or steers, or while this control is
    // the active one with edge scrolling on; none otherwise.
    std::optional<std::string> Cursor() const;
    std::optional<std::string> GetCursor(Int2Pair point) const override { return (void)point, Cursor(); }

    // The control the pointer was last over, and the one whose keys scroll;
    // shared by all instances (game thread).
    static WorldViewportControl* ActiveControl() noexcept;
    static WorldViewportControl* KeyboardScrollControl() noexcept;
    static void ResetActiveControlsForTests() noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The scroll part of a tick.
    void TickScroll();
    // Moves the view by the step (window pixels), carrying what falls short
    // of whole world pixels.
    void ScrollByStep(Viewport& view, Float2Vector step);
    int32_t DragButton() const noexcept;
    bool HandleDrag(const PointerInput& input, bool inverted, Int2Pair previous, WorldRenderer& renderer);
    bool HandleJoystick(const PointerInput& input);
    void ClearDrag() noexcept;
    int32_t BlockedDirections() const;

    PresenterSource presenter_;
    Settings settings_;
    std::function<int64_t()> clock_;
    std::array<KeyChordRef, KeyCount> keys_;
    std::shared_ptr<const KeyBindingLookup> bindings_;
    std::vector<KeyChordRef> saveKeys_;
    std::vector<KeyChordRef> restoreKeys_;
    std::vector<std::optional<Int2Pair>> bookmarks_;
    int32_t keyboardDirections_ = 0;
    int32_t edgeDirections_ = 0;
    std::optional<Int2Pair> pointer_;
    std::optional<int64_t> lastScrollTime_;
    // World pixels a step moved short of whole ones.
    Float2Vector scrollRemainder_;
    std::optional<Int2Pair> joystickOrigin_;
    std::optional<Int2Pair> joystickCurrent_;
    std::optional<Int2Pair> dragPress_;
    bool dragScrolling_ = false;
    int32_t dragButton_ = 0;
    int32_t hoverKind_ = NoHover;
    std::weak_ptr<SimEntity> hoverEntity_;
    const EntityTooltip* hoverTooltip_ = nullptr;
    std::weak_ptr<FrozenImage> hoverFrozen_;
    WorldTooltipProvider* hoverProvider_ = nullptr;
    TooltipHostLookup tooltipHost_;
    int32_t tooltipId_ = 0;
};

} // namespace Veltor::Common
