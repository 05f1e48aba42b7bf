/*
 * Runs the widget tree: it works out bounds from layout formulas, walks the nodes for ticks,
 * drawing and input, and moves the focus and hover kept in WidgetRoot. Parents own their children
 * and children refer back weakly, so a node needs a std::shared_ptr owner before it can adopt a
 * child or take focus. ComputeBounds reads the parent's bounds, so parents must be computed first;
 * FollowWindowSize later repeats the parts that depend on a size. The tick and draw walks stop
 * with an error if a child list changes under them.
 */
#include "Veltor.Game/Services/WidgetNode.h"

#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetLogicService.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <utility>

namespace Veltor {

namespace {

// The cast matches the stored type exactly, so an entry of another type is an InvalidCastError,
// while a missing entry or a null pointer is an InvalidOperationError that names the widget.
LayoutContent& ContentOf(const WidgetArgs& args, const WidgetNode& widget) {
    const std::any* held = args.Find(WidgetArgKeys::Content);
    LayoutContent* const* content = held == nullptr ? nullptr : std::any_cast<LayoutContent*>(held);
    if (held != nullptr && content == nullptr)
        throw InvalidCastError(fmt::format("The argument '{}' does not hold the content.", WidgetArgKeys::Content));
    if (content == nullptr || *content == nullptr)
        throw InvalidOperationError(fmt::format(
            "The widget {} names logic classes, but its arguments hold no content to make them.", widget.Label()));
    return **content;
}

// Only WidgetLogic classes are made from logic names: anything else a name
// might reach is refused before an object exists.
std::unique_ptr<WidgetLogic> CreateLogic(ObjectCreator& creator, const std::string& name, const WidgetArgs& args,
                                         const WidgetNode& widget) {
    std::string className = fmt::format("{}{}", name, WidgetNode::LogicClassSuffix);
    const TypeInfo* type = creator.FindType(className);
    if (type == nullptr || !type->Is(WidgetLogic::StaticType()))
        throw ContentError(fmt::format("The widget {} names the logic '{}', but there is no logic class '{}'.",
                                       widget.Label(), name, className));
    return creator.CreateObject<WidgetLogic>(className, args);
}

} // namespace

// The default callback reads Visible at each call, so a later change of the field takes effect. It
// holds this node by address, which matters when the node is copied.
WidgetNode::WidgetNode() : IsVisible([this] { return Visible; }) {}

// Copies the layout texts, the flags, the compiled formulas and the parent reference, but neither
// the children nor the logic objects. The copy names the source's parent without being in that
// parent's list.
WidgetNode::WidgetNode(const WidgetNode& source)
    : Object(source), std::enable_shared_from_this<WidgetNode>(), Id(source.Id), X(source.X), Y(source.Y),
      Width(source.Width), Height(source.Height), LogicNames(source.LogicNames), Visible(source.Visible),
      IgnoreMouseOver(source.IgnoreMouseOver), IgnoreChildMouseOver(source.IgnoreChildMouseOver),
      IsVisible(source.IsVisible), Bounds(source.Bounds), HintKey(source.HintKey), HintValue(source.HintValue),
      parent_(source.parent_), xFormula_(source.xFormula_), yFormula_(source.yFormula_),
      widthFormula_(source.widthFormula_), heightFormula_(source.heightFormula_) {
    // The source's own callback refers to the source by address; a copy
    // that outlives it must not call through a dangling pointer.
    std::weak_ptr<const WidgetNode> weakSource = source.weak_from_this();
    if (!weakSource.expired())
        IsVisible = [weakSource, this, inherited = source.IsVisible]() {
            // While the source lives, its callback decides for the copy too; after that the copy's
            // own Visible does.
            if (weakSource.lock()) return inherited ? inherited() : Visible;
            return Visible;
        };
}

void WidgetNode::CloneChildrenOf(const WidgetNode& source) {
    // A clone made with the copy constructor still names the source as its parent. AddChild
    // accepts it, because the source's list does not hold it, and gives it this node as parent.
    for (const std::shared_ptr<WidgetNode>& child : source.children_) AddChild(child->Clone());
}

std::shared_ptr<WidgetNode> WidgetNode::Clone() const {
    // A class that has no Clone of its own is refused here rather than copied as a plain
    // WidgetNode.
    throw InvalidOperationError(fmt::format("Widgets of class {} cannot be cloned.", Type().Name()));
}

void WidgetNode::Compile(CompiledFormula& slot, const std::optional<std::string>& text) {
    if (!text.has_value()) {
        slot = {};
        return;
    }
    // Unchanged text reuses the parsed formula, so evaluating a layout again costs no parsing.
    if (slot.Formula != nullptr && slot.Text == *text) return;
    // Parsed before the slot is touched: if this throws, the earlier text and formula stay
    // together.
    auto formula = std::make_shared<const IntegerSymbolicExpression>(*text);
    slot.Text = *text;
    slot.Formula = std::move(formula);
}

// A missing text counts as 0, so a widget without X and Y sits at its parent's child origin.
int32_t WidgetNode::EvaluateFormula(CompiledFormula& slot, const std::optional<std::string>& text,
                                    const SymbolTable& symbols) {
    Compile(slot, text);
    return slot.Formula != nullptr ? slot.Formula->Evaluate(symbols) : 0;
}

// Parses the four formulas ahead of use; a later evaluation finds the same text in the slot and
// skips the parsing.
void WidgetNode::CompileLayout() {
    Compile(xFormula_, X);
    Compile(yFormula_, Y);
    Compile(widthFormula_, Width);
    Compile(heightFormula_, Height);
}

void WidgetNode::ComputeBounds(const WidgetArgs& args) {
    // Looked up anew each time. A key the table does not define clears the hint, so no text from
    // an earlier table stays behind.
    if (HintKey.has_value()) {
        std::string hint;
        if (UiValueTable::TryGet(*HintKey, hint))
            HintValue = std::move(hint);
        else
            HintValue.reset();
    }

    Int2Pair window = WidgetRoot::Instance().LayoutWindowSize();
    std::shared_ptr<WidgetNode> parent = Parent();
    // For a node without a parent, the parent variables take the window's size.
    Int2Pair reference = parent != nullptr ? parent->Bounds.Size() : window;

    SymbolTable symbols;
    // An entry without a value and a null shared table both count as no substitutions; a value of
    // any other type is an error.
    if (const std::any* held = args.Find(WidgetArgKeys::Substitutions); held != nullptr && held->has_value()) {
        if (const auto* table = std::any_cast<SymbolTable>(held))
            symbols = *table;
        else if (const auto* shared = std::any_cast<std::shared_ptr<const SymbolTable>>(held)) {
            if (*shared != nullptr) symbols = **shared;
        } else
            throw InvalidCastError(fmt::format("The argument '{}' of the widget {} is no table of names to numbers.",
                                               WidgetArgKeys::Substitutions, Label()));
    }
    // Saved before the size variables are added, so FollowWindowSize can start from the bare
    // substitutions and put in the sizes of its own time.
    substitutions_ = symbols.empty() ? nullptr : std::make_shared<const SymbolTable>(symbols);
    // Assigning after the substitutions makes these names win over entries of the same name.
    symbols.insert_or_assign(std::string(WindowWidthVariable), window.X);
    symbols.insert_or_assign(std::string(WindowHeightVariable), window.Y);
    symbols.insert_or_assign(std::string(ParentWidthVariable), reference.X);
    symbols.insert_or_assign(std::string(ParentHeightVariable), reference.Y);

    // The size comes before the position, because X and Y may read it: centring a widget 200 wide
    // in a parent 800 wide needs both numbers to give (800 - 200) / 2 = 300.
    int32_t width = EvaluateFormula(widthFormula_, Width, symbols);
    int32_t height = EvaluateFormula(heightFormula_, Height, symbols);
    symbols.insert_or_assign(std::string(OwnWidthVariable), width);
    symbols.insert_or_assign(std::string(OwnHeightVariable), height);
    int32_t x = EvaluateFormula(xFormula_, X, symbols);
    int32_t y = EvaluateFormula(yFormula_, Y, symbols);
    Bounds = UiRect(x, y, width, height);
}

namespace {

// Whether a layout formula reads the window's or the parent's size; a
// position may also read the node's own size, which may follow them.
bool FormulaReadsSize(const std::optional<std::string>& text, bool position) {
    if (!text.has_value()) return false;
    // A plain text search, so a longer name that contains one of these variables counts as well.
    for (std::string_view name : {WidgetNode::WindowWidthVariable, WidgetNode::WindowHeightVariable,
                                  WidgetNode::ParentWidthVariable, WidgetNode::ParentHeightVariable})
        if (text->find(name) != std::string::npos) return true;
    return position && (text->find(WidgetNode::OwnWidthVariable) != std::string::npos ||
                        text->find(WidgetNode::OwnHeightVariable) != std::string::npos);
}

} // namespace

// Brings the bounds up to date after a change of the window's size, parent before children, so
// that a child reading its parent's size sees the new one.
void WidgetNode::FollowWindowSize() {
    const bool width = FormulaReadsSize(Width, false), height = FormulaReadsSize(Height, false);
    const bool x = FormulaReadsSize(X, true), y = FormulaReadsSize(Y, true);
    if (width || height || x || y) {
        const Int2Pair window = WidgetRoot::Instance().LayoutWindowSize();
        std::shared_ptr<WidgetNode> parent = Parent();
        const Int2Pair reference = parent != nullptr ? parent->Bounds.Size() : window;
        SymbolTable symbols = substitutions_ != nullptr ? *substitutions_ : SymbolTable();
        symbols.insert_or_assign(std::string(WindowWidthVariable), window.X);
        symbols.insert_or_assign(std::string(WindowHeightVariable), window.Y);
        symbols.insert_or_assign(std::string(ParentWidthVariable), reference.X);
        symbols.insert_or_assign(std::string(ParentHeightVariable), reference.Y);
        // Starts from the current bounds: a part whose formula reads no size keeps its value, even
        // one set after ComputeBounds.
        UiRect bounds = Bounds;
        if (width) bounds.Width = EvaluateFormula(widthFormula_, Width, symbols);
        if (height) bounds.Height = EvaluateFormula(heightFormula_, Height, symbols);
        // Put in even when the size was not evaluated again, since a position may read it. A
        // centred widget of fixed width 100 moves from X 350 to 450 when its parent grows from 800
        // to 1000.
        symbols.insert_or_assign(std::string(OwnWidthVariable), bounds.Width);
        symbols.insert_or_assign(std::string(OwnHeightVariable), bounds.Height);
        if (x) bounds.X = EvaluateFormula(xFormula_, X, symbols);
        if (y) bounds.Y = EvaluateFormula(yFormula_, Y, symbols);
        Bounds = bounds;
    }
    // Outside the test above, because a node with fixed bounds may have children that follow the
    // window.
    ForEachChild([](WidgetNode& child) { child.FollowWindowSize(); });
}

WidgetNode::~WidgetNode() = default;

// The static reference makes the description once. A described name can differ from the member:
// HintKey goes under "Hint".
const TypeInfo& WidgetNode::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WidgetNode>("WidgetNode")
                                      .Field(std::string(IdField), &WidgetNode::Id)
                                      .Field("X", &WidgetNode::X)
                                      .Field("Y", &WidgetNode::Y)
                                      .Field("Width", &WidgetNode::Width)
                                      .Field("Height", &WidgetNode::Height)
                                      .Field(std::string(LogicField), &WidgetNode::LogicNames)
                                      .Field("Visible", &WidgetNode::Visible)
                                      .Field("IgnoreMouseOver", &WidgetNode::IgnoreMouseOver)
                                      .Field("IgnoreChildMouseOver", &WidgetNode::IgnoreChildMouseOver)
                                      .Field("Hint", &WidgetNode::HintKey);
    return info;
}

void WidgetNode::SetLogicObjects(std::vector<std::unique_ptr<WidgetLogic>> logic) {
    // A logic object being called must not be destroyed under it.
    if (logicWalks_ != 0)
        throw InvalidOperationError(
            fmt::format("The logic objects of the widget {} changed while they were walked.", Label()));
    logic_ = std::move(logic);
}

bool WidgetNode::IsShown() const {
    // Calling an empty std::function would throw std::bad_function_call, which cannot say which
    // widget is at fault.
    if (!IsVisible) throw NullReferenceError(fmt::format("The widget {} has no visibility callback.", Label()));
    return IsVisible();
}

void WidgetNode::Initialize(WidgetArgs& args) { (void)args; }

void WidgetNode::PostInitialize(WidgetArgs& args) { InitializeLogic(args); }

void WidgetNode::InitializeLogic(WidgetArgs& args) {
    if (LogicNames.empty()) return;
    LayoutContent& content = ContentOf(args, *this);
    // Lets the logic constructors find their widget in the arguments. The scope ends with the
    // method, so the entry is still there during the LogicStarted calls.
    WidgetArgScope self(args, WidgetArgKeys::Widget, this);
    // Collected aside: if the third of three names fails, the two objects already made are
    // destroyed and the widget's logic list is unchanged.
    std::vector<std::unique_ptr<WidgetLogic>> made;
    made.reserve(LogicNames.size());
    for (const std::string& name : LogicNames) made.push_back(CreateLogic(content.Creator(), name, args, *this));
    SetLogicObjects(std::move(made));
    // Told only once the whole list is made and stored, so the first LogicStarted call already
    // finds every logic object of this widget in place.
    if (WidgetLogicService* service = WidgetRoot::Instance().LogicService())
        ForEachLogicObject([&](WidgetLogic& logic) { service->LogicStarted(logic); });
}

// Gives up focus first, then removes the children, then stops and disposes this node's logic. A
// parent's logic objects are therefore not yet disposed by this walk while those of its children
// are.
void WidgetNode::Removed() {
    ForceYieldKeyboardFocus();
    ForceYieldMouseFocus();
    // The index is tested before it is lowered: three children give 2, 1, 0, and an empty list
    // gives no pass, so the unsigned value never wraps inside the body.
    for (std::size_t i = children_.size(); i-- > 0;) ChildAt(i)->Removed();
    WidgetLogicService* service = WidgetRoot::Instance().LogicService();
    ForEachLogicObject([&](WidgetLogic& logic) {
        if (logic.IsDisposed()) return; // removed before: stopped and disposed once only
        if (service != nullptr) service->LogicStopped(logic);
        logic.Dispose();
    });
}

// Gives up focus throughout the subtree as Removed does, but leaves the logic objects undisposed,
// so the widget can be added again.
void WidgetNode::Hidden() {
    ForceYieldKeyboardFocus();
    ForceYieldMouseFocus();
    for (std::size_t i = children_.size(); i-- > 0;) ChildAt(i)->Hidden();
}

void WidgetNode::RemoveChildren() {
    // The children are taken out first: a child's removal may take a
    // sibling with it (a drop-down button closes the list it opened at the
    // root), which must find the list already gone.
    std::vector<std::shared_ptr<WidgetNode>> removed = std::move(children_);
    children_.clear();
    ++childrenVersion_;
    // The children keep their parent reference, so their Removed can still reach this node
    // although its list is empty.
    for (const std::shared_ptr<WidgetNode>& child : removed) child->Removed();
}

void WidgetNode::HideChild(WidgetNode* child) {
    if (child == nullptr) return;
    // Holds the child through the call below, as the list may have been its only owner.
    std::shared_ptr<WidgetNode> keep = Detach(child);
    child->Hidden();
}

// A widget that is not in this list is still told that it was removed; Detach then changes
// nothing.
void WidgetNode::RemoveChild(WidgetNode* child) {
    if (child == nullptr) return;
    std::shared_ptr<WidgetNode> keep = Detach(child);
    child->Removed();
}

void WidgetNode::AddChild(std::shared_ptr<WidgetNode> child) {
    if (child == nullptr) throw NullReferenceError(fmt::format("A null child was added to the widget {}.", Label()));
    // This check and the self reference both come before the list changes, so a refused child is
    // not added.
    CheckCanAdopt(*child);
    child->parent_ = SelfReference();
    children_.push_back(std::move(child));
    ++childrenVersion_;
}

// Hands back the old child without calling Removed or Hidden on it: its focus and logic objects
// stay as they are until the caller deals with them.
std::shared_ptr<WidgetNode> WidgetNode::ReplaceChildAt(std::size_t index, std::shared_ptr<WidgetNode> child) {
    if (child == nullptr) throw NullReferenceError(fmt::format("A null child was put into the widget {}.", Label()));
    if (index >= children_.size())
        throw IndexOutOfRangeError(fmt::format("The widget {} has no child at index {} to replace.", Label(), index));
    // Must come before CheckCanAdopt, which would refuse a child that this node already lists.
    if (children_[index] == child) return child;
    CheckCanAdopt(*child);
    child->parent_ = SelfReference();
    std::shared_ptr<WidgetNode> old = std::exchange(children_[index], std::move(child));
    ++childrenVersion_;
    return old;
}

void WidgetNode::CheckCanAdopt(const WidgetNode& child) const {
    // A loop in the tree would send every walk round it for ever, and a
    // node in two lists would be walked twice; both are refused.
    for (const WidgetNode* node = this; node != nullptr;) {
        // The walk starts at this node itself, so adding a widget to itself is refused too.
        if (node == &child)
            throw InvalidOperationError(
                fmt::format("The widget {} cannot become a child of its own descendant {}.", child.Label(), Label()));
        std::shared_ptr<WidgetNode> up = node->Parent();
        node = up.get(); // the parent stays alive: it is held by its own parent or an owner
    }
    // Naming a parent is not enough to be refused; only a child that the parent still lists is.
    // Detached children keep the old reference and can be added elsewhere.
    if (std::shared_ptr<WidgetNode> current = child.Parent()) {
        const auto& siblings = current->children_;
        bool listed = std::any_of(siblings.begin(), siblings.end(),
                                  [&](const std::shared_ptr<WidgetNode>& c) { return c.get() == &child; });
        if (listed)
            throw InvalidOperationError(
                fmt::format("The widget {} is still a child of the widget {}.", child.Label(), current->Label()));
    }
}

std::shared_ptr<WidgetNode> WidgetNode::Detach(WidgetNode* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::shared_ptr<WidgetNode>& c) { return c.get() == child; });
    // Not a child of this node: the list and its version stay as they are, and the caller gets a
    // reference to hold while it notifies the widget.
    if (it == children_.end()) return child->weak_from_this().lock();
    // Taken out before the erase, which could otherwise destroy the widget along with its list
    // entry.
    std::shared_ptr<WidgetNode> keep = std::move(*it);
    children_.erase(it);
    ++childrenVersion_;
    return keep;
}

// The weak reference is expired for a node on the stack or still in its constructor. Stored as a
// parent or focus holder, it would read as none at all, so it is refused.
std::weak_ptr<WidgetNode> WidgetNode::SelfReference() {
    std::weak_ptr<WidgetNode> self = weak_from_this();
    if (self.expired())
        throw InvalidOperationError(
            fmt::format("The widget {} is not held by a std::shared_ptr, so the tree cannot refer to it.", Label()));
    return self;
}

// Returns an owning pointer, so the child survives a call that takes it out of the list. The range
// check serves the backward walks, whose index can lie past the end once a call has shortened the
// list.
std::shared_ptr<WidgetNode> WidgetNode::ChildAt(std::size_t index) const {
    if (index >= children_.size())
        throw IndexOutOfRangeError(
            fmt::format("The widget {} has no child {} any more (it has {}).", Label(), index, children_.size()));
    return children_[index];
}

template <class F>
void WidgetNode::ForEachChild(F&& f) {
    // Adding, detaching and replacing raise the version, so comparing it after each call also
    // notices a replacement that leaves the number of children the same.
    uint32_t version = childrenVersion_;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        std::shared_ptr<WidgetNode> child = children_[i];
        f(*child);
        if (childrenVersion_ != version)
            throw InvalidOperationError(
                fmt::format("The children of the widget {} changed while they were walked.", Label()));
    }
}

// A hidden node skips its whole subtree, logic objects included. Visibility is asked once, so a
// Tick that hides this node still lets its children and logic tick in this walk.
void WidgetNode::TickOuter() {
    if (!IsShown()) return;
    Tick();
    ForEachChild([](WidgetNode& child) { child.TickOuter(); });
    ForEachLogicObject([](WidgetLogic& logic) { logic.Tick(); });
}

// Draws a node before its children and the children in list order. The input walks go through the
// list backwards, so the child drawn last is asked first.
void WidgetNode::DrawPassAOuter() {
    if (!IsShown()) return;
    DrawPassA();
    ForEachChild([](WidgetNode& child) { child.DrawPassAOuter(); });
}

void WidgetNode::DrawPassBOuter() {
    if (!IsShown()) return;
    DrawPassB();
    ForEachChild([](WidgetNode& child) { child.DrawPassBOuter(); });
}

std::optional<std::string> WidgetNode::GetHintOuter(Int2Pair point) {
    if (!IsShown() || !HitTest(point)) return std::nullopt;
    for (std::size_t i = children_.size(); i-- > 0;)
        if (std::optional<std::string> hint = ChildAt(i)->GetHintOuter(point)) return hint;
    // HitTest also accepts a point over a child that reaches beyond this node, so the node's own
    // area is tested again before its own hint is given.
    if (EventBounds().Contains(point)) return GetHint(point);
    return std::nullopt;
}

std::optional<std::string> WidgetNode::GetHint(Int2Pair point) const {
    (void)point;
    return HintValue;
}

// decided tells "no cursor, stop here" from "nothing here, ask the next": a node that takes the
// pointer ends the search even without a cursor of its own.
std::optional<std::string> WidgetNode::GetCursorOuter(Int2Pair point, bool& decided) {
    decided = false;
    if (!IsShown() || !HitTest(point)) return std::nullopt;
    for (std::size_t i = children_.size(); i-- > 0;) {
        std::optional<std::string> cursor = ChildAt(i)->GetCursorOuter(point, decided);
        if (decided) return cursor;
    }
    if (!EventBounds().Contains(point)) return std::nullopt;
    std::optional<std::string> cursor = GetCursor(point);
    decided = cursor.has_value() || TakesPointer();
    return cursor;
}

std::optional<std::string> WidgetNode::GetCursor(Int2Pair point) const {
    (void)point;
    return std::nullopt;
}

// A node is asked only after all its shown descendants have declined, and the first true ends the
// walk. Neither position nor keyboard focus is tested here.
bool WidgetNode::HandleTextInputOuter(std::string_view text) {
    if (!IsShown()) return false;
    for (std::size_t i = children_.size(); i-- > 0;)
        if (ChildAt(i)->HandleTextInputOuter(text)) return true;
    return HandleTextInput(text);
}

bool WidgetNode::HandleTextInput(std::string_view text) {
    (void)text;
    return false;
}

bool WidgetNode::HandleKeyOuter(const KeyboardInput& input) {
    if (!IsShown()) return false;
    for (std::size_t i = children_.size(); i-- > 0;)
        if (ChildAt(i)->HandleKeyOuter(input)) return true;
    return HandleKey(input);
}

bool WidgetNode::HandleKey(const KeyboardInput& input) {
    (void)input;
    return false;
}

bool WidgetNode::HandleMouse(const PointerInput& input) {
    (void)input;
    return false;
}

bool WidgetNode::HandleMouseOuter(const PointerInput& input) {
    WidgetRoot& root = WidgetRoot::Instance();
    // The focus holder skips both tests, so a drag that has left its bounds is still handled once
    // the walk reaches it.
    if (!HasMouseFocus()) {
        if (!IsShown()) return false;
        if (!HitTest(input.Position)) return false;
    }
    std::weak_ptr<WidgetNode> hoveredBefore = root.hovered_;
    // A child that handles the event ends the method, so the hover steps below run only when none
    // did.
    for (std::size_t i = children_.size(); i-- > 0;)
        if (ChildAt(i)->HandleMouseOuter(input)) return true;
    // Drops whatever hover the children set during this event, so that this node can claim it in
    // the next step.
    if (IgnoreChildMouseOver) root.hovered_ = hoveredBefore;
    // The children were asked first, so a deeper node has normally claimed the hover by now and
    // this one takes it only if it is free.
    if (input.Kind == PointerEventKind::Move && root.hovered_.expired() && !IgnoreMouseOver)
        root.hovered_ = SelfReference();
    return HandleMouse(input);
}

// This version always agrees. A false result means the holder refuses, which TakeKeyboardFocus
// respects and ForceYieldKeyboardFocus overrides.
bool WidgetNode::YieldKeyboardFocus() {
    if (HasKeyboardFocus()) WidgetRoot::Instance().keyboardFocus_.reset();
    return true;
}

bool WidgetNode::TakeKeyboardFocus() {
    WidgetRoot& root = WidgetRoot::Instance();
    if (HasKeyboardFocus()) return true;
    // A holder that has been destroyed locks to null and counts as no holder, so the focus is free
    // to take.
    if (std::shared_ptr<WidgetNode> holder = root.keyboardFocus_.lock())
        if (!holder->YieldKeyboardFocus()) return false;
    root.keyboardFocus_ = SelfReference();
    return true;
}

bool WidgetNode::YieldMouseFocus(const PointerInput& input) {
    (void)input;
    if (HasMouseFocus()) WidgetRoot::Instance().mouseFocus_.reset();
    return true;
}

bool WidgetNode::TakeMouseFocus(const PointerInput& input) {
    WidgetRoot& root = WidgetRoot::Instance();
    if (HasMouseFocus()) return true;
    if (std::shared_ptr<WidgetNode> holder = root.mouseFocus_.lock())
        if (!holder->YieldMouseFocus(input)) return false;
    root.mouseFocus_ = SelfReference();
    return true;
}

bool WidgetNode::HasMouseFocus() const { return WidgetRoot::Instance().MouseFocus() == this; }

bool WidgetNode::HasKeyboardFocus() const { return WidgetRoot::Instance().KeyboardFocus() == this; }

void WidgetNode::ForceYieldMouseFocus() {
    if (!HasMouseFocus()) return;
    // There is no mouse event when a widget is removed or hidden, so an empty one is passed. A
    // refusal is overridden, as the focus must not stay on such a widget.
    if (!YieldMouseFocus(PointerInput{})) WidgetRoot::Instance().mouseFocus_.reset();
}

void WidgetNode::ForceYieldKeyboardFocus() {
    if (!HasKeyboardFocus()) return;
    if (!YieldKeyboardFocus()) WidgetRoot::Instance().keyboardFocus_.reset();
}

// Counts shown descendants beyond the node's own area: with a node spanning X 0 to 100 and a child
// spanning 90 to 130, a point at X 120 within the child's height is a hit. The node's own
// visibility is left to the caller.
bool WidgetNode::HitTest(Int2Pair point) const {
    if (EventBounds().Contains(point)) return true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        std::shared_ptr<WidgetNode> child = ChildAt(i);
        if (child->IsShown() && child->HitTest(point)) return true;
    }
    return false;
}

UiRect WidgetNode::EventBounds() const { return RenderBounds(); }

UiRect WidgetNode::RenderBounds() const { return UiRect(RenderOrigin(), Bounds.Size()); }

Int2Pair WidgetNode::ChildOrigin() const { return RenderOrigin(); }

// Bounds are relative to the parent, so the origins add up along the tree: X 10 in a parent at 50,
// inside a root at 100, gives 160. ChildOrigin and this method call each other up to the root.
Int2Pair WidgetNode::RenderOrigin() const {
    std::shared_ptr<WidgetNode> parent = Parent();
    return Bounds.Location() + (parent != nullptr ? parent->ChildOrigin() : Int2Pair::Zero);
}

// Searches the node itself, then each child's subtree in list order, so the first of two equal ids
// wins. The plain pointer returned keeps nothing alive.
WidgetNode* WidgetNode::GetById(std::string_view id) {
    if (Id.has_value() && *Id == id) return this;
    for (const std::shared_ptr<WidgetNode>& child : children_)
        if (WidgetNode* found = child->GetById(id)) return found;
    return nullptr;
}

// Names the widget in error messages; without an id, the class name has to do.
std::string WidgetNode::Label() const {
    if (Id.has_value()) return fmt::format("'{}' ({})", *Id, Type().Name());
    return fmt::format("of class {}", Type().Name());
}

void WidgetNode::ThrowNotFound(std::string_view id, const TypeInfo& type) const {
    throw InvalidOperationError(
        fmt::format("The widget '{}' has no descendant '{}' of type {}.", Id.value_or(""), id, type.Name()));
}

void WidgetNode::ThrowNotOfType(const WidgetNode& node, const TypeInfo& type) {
    throw InvalidCastError(fmt::format("The widget {} is not a {}.", node.Label(), type.Name()));
}

void WidgetNode::ThrowNoDescendant(std::string_view id) {
    throw Error(fmt::format("The widget '{}' was not found.", id));
}

void WidgetNode::ThrowMissingLogic() const {
    throw NullReferenceError(fmt::format("The widget {} has a missing logic object.", Label()));
}

} // namespace Veltor
