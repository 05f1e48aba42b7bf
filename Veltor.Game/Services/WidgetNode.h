#pragma once

// One element of the user interface: a node of the widget tree under the
// user-interface root. A node keeps its identifier, its four layout
// formulas, its children (list order is stacking order: later children lie
// on top), a visibility callback, its bounds and the logic objects content
// attaches to it. It offers the walks the root starts once per tick or per
// input event; widget classes of the rules derive from it and override the
// virtual operations, whose defaults are told here.
//
// Widgets live in shared ownership (std::make_shared, or a std::shared_ptr
// taking the creator's std::unique_ptr): a parent holds its children, the
// root holds the open windows, and the focus and hover slots only refer to
// their holders. A widget that becomes a parent, takes a focus or becomes
// hovered must be held by a std::shared_ptr (InvalidOperationError
// otherwise). Everything runs on the game thread.
//
// Layout text fills the fields described below (see LayoutRegistry):
//
//     Container@options-window:
//         Width: WINDOW_WIDTH / 2
//         IgnoreMouseOver: true
//         Logic: OptionsMenu          # OptionsMenuLogic, made after the children
//             Music: calm
//         Children:
//             Container@buttons:
//                 ClickThrough: false

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/UiRect.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Text/IntegerSymbolicExpression.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class WidgetNode : public Object, public std::enable_shared_from_this<WidgetNode> {
public:
    // The described field a layout key's "@name" part sets.
    static constexpr std::string_view IdField = "Id";
    // The described field of LogicNames; the layout entry of that key also
    // carries the logic settings in its children.
    static constexpr std::string_view LogicField = "Logic";
    // A logic name is the class name without this ("OptionsMenu" ->
    // "OptionsMenuLogic").
    static constexpr std::string_view LogicClassSuffix = "Logic";

    // The names the layout formulas read (see ComputeBounds).
    static constexpr std::string_view WindowWidthVariable = "WINDOW_WIDTH";
    static constexpr std::string_view WindowHeightVariable = "WINDOW_HEIGHT";
    static constexpr std::string_view ParentWidthVariable = "PARENT_WIDTH";
    static constexpr std::string_view ParentHeightVariable = "PARENT_HEIGHT";
    static constexpr std::string_view OwnWidthVariable = "WIDTH";
    static constexpr std::string_view OwnHeightVariable = "HEIGHT";

    WidgetNode();
    ~WidgetNode() override;
    WidgetNode& operator=(const WidgetNode&) = delete;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // What GetById matches (ordinal equality); absent matches nothing.
    std::optional<std::string> Id;
    // The layout formulas of position and size, kept as the layout writes
    // them; an absent one counts as 0. ComputeBounds turns them into
    // Bounds (see CompileLayout).
    std::optional<std::string> X;
    std::optional<std::string> Y;
    std::optional<std::string> Width;
    std::optional<std::string> Height;
    // The logic objects to make, by name (see LogicClassSuffix).
    std::vector<std::string> LogicNames;
    bool Visible = true;
    // The node never becomes the hovered widget.
    bool IgnoreMouseOver = false;
    // The node's descendants cannot keep the hovered widget.
    bool IgnoreChildMouseOver = false;
    // Consulted before every walk; the default answers Visible.
    std::function<bool()> IsVisible;
    // Position relative to the parent's child origin, and size, in pixels.
    UiRect Bounds;
    // The key of the hint text in the user-interface values; when it is
    // set, ComputeBounds refreshes HintValue from it (none for a key the
    // values lack).
    std::optional<std::string> HintKey;
    // What GetHint answers by default: a tooltip text, or none.
    std::optional<std::string> HintValue;

    const std::vector<std::shared_ptr<WidgetNode>>& Children() const noexcept { return children_; }
    // Null for a node that was never attached or whose parent is gone. A
    // detached node keeps the parent it was last attached to.
    std::shared_ptr<WidgetNode> Parent() const noexcept { return parent_.lock(); }

    // Empty until InitializeLogic makes them.
    const std::vector<std::unique_ptr<WidgetLogic>>& LogicObjects() const noexcept { return logic_; }
    // InvalidOperationError while the logic objects are being walked.
    void SetLogicObjects(std::vector<std::unique_ptr<WidgetLogic>> logic);
    // Calls f on every logic object in order: NullReferenceError for a
    // missing one; changing the logic objects meanwhile is refused.
    template <class F>
    void ForEachLogicObject(F&& f);

    // The answer of the visibility callback; NullReferenceError when it was
    // cleared.
    bool IsShown() const;

    // Building, as the layout registry drives it.

    // Compiles the four layout formulas now, so that a faulty one fails
    // while the layout loads (FormatError naming the formula); ComputeBounds
    // compiles them on first use otherwise, and again when a text changed.
    void CompileLayout();
    // Lays the node out: the formulas are evaluated against a copy of the
    // table under WidgetArgKeys::Substitutions (when present) with the
    // layout variables set over it: the window size (the root's
    // LayoutWindowSize), the reference size (the parent's Bounds size, or
    // the window size without a parent), then the own width and height
    // once Width and Height are known, so that X and Y may use them. Also
    // refreshes HintValue. InvalidCastError for a substitutions entry that
    // is no SymbolTable; the formulas' FormatError for a faulty text.
    void ComputeBounds(const WidgetArgs& args);
    // Lays the node and its descendants out again after the window changed
    // its size, with the substitutions ComputeBounds was given. Only a part
    // whose formula reads a size (the window's, the parent's or, for the
    // position, the node's own) is evaluated again: what a screen placed
    // itself (the rows of a list, the tabs of a strip) stays where it is.
    void FollowWindowSize();

    // After the layout's fields are set, before the children are built. The
    // default does nothing.
    virtual void Initialize(WidgetArgs& args);
    // After the children are built and post-initialised; the default makes
    // the logic objects (InitializeLogic).
    virtual void PostInitialize(WidgetArgs& args);
    // Makes one logic object per name, in order, through the object creator
    // of the content under WidgetArgKeys::Content, with this node under
    // WidgetArgKeys::Widget for the time of their construction. Each new
    // object is started with the root's logic service. Nothing happens when
    // there are no names. A name without a WidgetLogic class is a
    // ContentError naming it; without content in the arguments, an
    // InvalidOperationError.
    virtual void InitializeLogic(WidgetArgs& args);

    // The tree.

    // The node left the tree: it yields the keyboard focus, then the mouse
    // focus, by force; its children are told from the last to the first;
    // then each logic object not yet disposed is stopped with the root's
    // logic service and disposed.
    virtual void Removed();
    // The node was detached without being destroyed: the focus yields and
    // the children's Hidden as in Removed; the logic objects stay.
    virtual void Hidden();
    // Removed on every child in order, then the list is emptied.
    virtual void RemoveChildren();
    // Takes the child out of the list (its first occurrence) and calls its
    // Hidden; a null child does nothing.
    virtual void HideChild(WidgetNode* child);
    // Takes the child out of the list (its first occurrence) and calls its
    // Removed; a null child does nothing.
    virtual void RemoveChild(WidgetNode* child);
    // Appends the child and makes this node its parent. NullReferenceError
    // for a null child; InvalidOperationError for this node or one of its
    // ancestors (the tree would loop) and for a child still in another
    // node's list.
    virtual void AddChild(std::shared_ptr<WidgetNode> child);

    // Walks. Each skips a node whose visibility callback says false, with
    // its whole subtree. The tick walk visits the children in order and
    // fails (InvalidOperationError) when a child's tick changes the list;
    // the input walks ask the children from the last (topmost) to the first
    // and read each from the current list (IndexOutOfRangeError when a
    // handler shrank it).

    // Tick, then the children's TickOuter, then each logic object's Tick.
    virtual void TickOuter();
    virtual void Tick() {}
    // The two draw walks: the node's own pass, then the children's walks
    // in list order (parents under children, earlier children under later
    // ones). Like the tick walk they fail when the child list changes.
    // Which walk the frame runs first is the frame's business.
    virtual void DrawPassAOuter();
    virtual void DrawPassA() {}
    virtual void DrawPassBOuter();
    virtual void DrawPassB() {}
    // The children from the topmost; the first that takes the text ends the
    // walk; else this node's HandleTextInput.
    virtual bool HandleTextInputOuter(std::string_view text);
    virtual bool HandleTextInput(std::string_view text);
    // As the text walk, with HandleKeyOuter and HandleKey.
    virtual bool HandleKeyOuter(const KeyboardInput& input);
    virtual bool HandleKey(const KeyboardInput& input);
    virtual bool HandleMouse(const PointerInput& input);
    // The node stopped or started being the hovered widget.
    virtual void MouseExited() {}
    virtual void MouseEntered() {}
    // The mouse walk. The mouse-focus holder is asked even outside its
    // bounds and while hidden; any other node only when it is visible and
    // HitTest holds for the pointer. The children are asked first, from
    // the topmost; the first that handles the event ends the walk. On a
    // move, the first node on the way back up that does not ignore
    // mouse-over becomes the hovered widget (a node ignoring child
    // mouse-over takes that back from its descendants). Then HandleMouse.
    bool HandleMouseOuter(const PointerInput& input);

    // The hint under the point: null when hidden or missed; otherwise the
    // children's hints from the topmost, then this node's GetHint when the
    // point lies in EventBounds.
    std::optional<std::string> GetHintOuter(Int2Pair point);
    virtual std::optional<std::string> GetHint(Int2Pair point) const;

    // The cursor under the point, walked as the hints are: the children's
    // from the topmost, then this node's GetCursor when the point lies in
    // EventBounds. The first node there that names a cursor or takes the
    // pointer (TakesPointer) decides, so that a panel over the world shows
    // the default cursor rather than the world's. None when nothing
    // decided; decided tells a node that named none from no node at all.
    std::optional<std::string> GetCursorOuter(Int2Pair point, bool& decided);
    // None by default: the default cursor.
    virtual std::optional<std::string> GetCursor(Int2Pair point) const;
    // Whether the node, hit at a point, keeps the widgets below it from
    // naming the cursor there: one that may be the hovered widget does.
    virtual bool TakesPointer() const { return !IgnoreMouseOver; }

    // A deep copy: fields, then cloned children (the logic objects are not
    // copied). InvalidOperationError naming the class unless the class
    // overrides it (with CloneAs).
    virtual std::shared_ptr<WidgetNode> Clone() const;

    // Focus: one keyboard and one mouse focus for the whole interface, held
    // by the user-interface root.

    // Gives the keyboard focus up when this node holds it; true.
    virtual bool YieldKeyboardFocus();
    // True when this node holds the keyboard focus afterwards: at once when
    // it already did, false when the holder refuses to yield.
    virtual bool TakeKeyboardFocus();
    // Gives the mouse focus up when this node holds it; true. The event is
    // not read.
    virtual bool YieldMouseFocus(const PointerInput& input);
    // As TakeKeyboardFocus, asking the holder's YieldMouseFocus.
    virtual bool TakeMouseFocus(const PointerInput& input);
    bool HasMouseFocus() const;
    bool HasKeyboardFocus() const;
    // When this node holds the mouse focus: YieldMouseFocus with an all-zero
    // event, and when that refuses, the focus is cleared anyway.
    void ForceYieldMouseFocus();
    void ForceYieldKeyboardFocus();

    // Geometry.

    // The point lies in EventBounds or in the HitTest of a visible child.
    virtual bool HitTest(Int2Pair point) const;
    // RenderBounds unless a widget reacts to another area.
    virtual UiRect EventBounds() const;
    // RenderOrigin with the size of Bounds.
    virtual UiRect RenderBounds() const;
    // Where the children's Bounds start: RenderOrigin.
    virtual Int2Pair ChildOrigin() const;
    // The absolute screen position: Bounds' position plus the parent's
    // ChildOrigin.
    virtual Int2Pair RenderOrigin() const;

    // Lookup, depth first in pre-order.

    // This node or the first descendant whose Id is the id; null when none.
    WidgetNode* GetById(std::string_view id);
    // The same when it is a T, else null.
    template <class T>
    T* GetById(std::string_view id) {
        return TypeCast<T>(GetById(id));
    }
    // As GetById<T>; none is an InvalidOperationError naming this node's
    // Id, the id and the type.
    template <class T>
    T& GetByIdOrFail(std::string_view id) {
        T* found = GetById<T>(id);
        if (found == nullptr) ThrowNotFound(id, T::StaticType());
        return *found;
    }
    WidgetNode& GetByIdOrFail(std::string_view id) { return GetByIdOrFail<WidgetNode>(id); }
    // The first node of the id, as GetById finds it, which must be a T
    // (InvalidCastError otherwise); null when none has the id.
    template <class T>
    T* FindDescendantAs(std::string_view id) {
        WidgetNode* found = GetById(id);
        if (found == nullptr) return nullptr;
        T* cast = TypeCast<T>(found);
        if (cast == nullptr) ThrowNotOfType(*found, T::StaticType());
        return cast;
    }
    // The same; none is an Error naming the id.
    template <class T>
    T& GetDescendantAs(std::string_view id) {
        T* found = FindDescendantAs<T>(id);
        if (found == nullptr) ThrowNoDescendant(id);
        return *found;
    }

    // For messages: the class name and, when set, the Id.
    std::string Label() const;

protected:
    // Puts the child in the place of the one at the index, which leaves the
    // list without a hook (the caller tells it); the child's parent becomes
    // this node. NullReferenceError for a null child, IndexOutOfRangeError
    // for an index outside the list, and the AddChild refusals.
    std::shared_ptr<WidgetNode> ReplaceChildAt(std::size_t index, std::shared_ptr<WidgetNode> child);

    // Copies the fields of the source (not its children, parent list place
    // or logic objects). The default visibility callback of the copy keeps
    // answering from the source while the source lives, and from the copy
    // after that.
    WidgetNode(const WidgetNode& source);

    // Clone for a class T with a copy constructor: the copy, then a clone
    // of each child of the source added to it in order.
    template <class T>
    static std::shared_ptr<T> CloneAs(const T& source) {
        auto copy = std::make_shared<T>(source);
        copy->CloneChildrenOf(source);
        return copy;
    }

private:
    struct CompiledFormula {
        std::string Text;
        std::shared_ptr<const IntegerSymbolicExpression> Formula;
    };
    // The compiled form of the text, compiling when it changed; 0 for none.
    int32_t EvaluateFormula(CompiledFormula& slot, const std::optional<std::string>& text, const SymbolTable& symbols);
    static void Compile(CompiledFormula& slot, const std::optional<std::string>& text);
    void CloneChildrenOf(const WidgetNode& source);

    // This node as the slots and children's parents refer to it.
    std::weak_ptr<WidgetNode> SelfReference();
    // The child at the index of the current list.
    std::shared_ptr<WidgetNode> ChildAt(std::size_t index) const;
    // Calls f on every child in list order; InvalidOperationError when the
    // list changed meanwhile.
    template <class F>
    void ForEachChild(F&& f);
    // Takes the child out of the list and gives what keeps it alive.
    std::shared_ptr<WidgetNode> Detach(WidgetNode* child);
    void CheckCanAdopt(const WidgetNode& child) const;
    [[noreturn]] void ThrowNotFound(std::string_view id, const TypeInfo& type) const;
    [[noreturn]] static void ThrowNotOfType(const WidgetNode& node, const TypeInfo& type);
    [[noreturn]] static void ThrowNoDescendant(std::string_view id);
    [[noreturn]] void ThrowMissingLogic() const;

    std::vector<std::shared_ptr<WidgetNode>> children_;
    uint32_t childrenVersion_ = 0; // changes with every change of children_
    std::weak_ptr<WidgetNode> parent_;
    std::vector<std::unique_ptr<WidgetLogic>> logic_;
    int32_t logicWalks_ = 0; // logic walks under way
    CompiledFormula xFormula_;
    CompiledFormula yFormula_;
    CompiledFormula widthFormula_;
    CompiledFormula heightFormula_;
    // The substitutions of the last ComputeBounds; null for none.
    std::shared_ptr<const SymbolTable> substitutions_;
};

template <class F>
void WidgetNode::ForEachLogicObject(F&& f) {
    ++logicWalks_;
    struct Done {
        int32_t& walks;
        ~Done() { --walks; }
    } done{logicWalks_};
    for (const std::unique_ptr<WidgetLogic>& logic : logic_) {
        if (logic == nullptr) ThrowMissingLogic();
        f(*logic);
    }
}

} // namespace Veltor
