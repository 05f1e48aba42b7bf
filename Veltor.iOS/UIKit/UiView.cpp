/*
 * Keeps the view tree consistent: a view in a superview's list points back to that superview, and
 * moving it detaches it first. Later entries in the list lie in front.
 */
#include "Veltor.iOS/UIKit/UiView.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::iOS {

void UiView::AddSubview(const std::shared_ptr<UiView>& view) { InsertSubview(view, subviews_.size()); }

void UiView::InsertSubview(const std::shared_ptr<UiView>& view, std::size_t index) {
    if (!view) throw ArgumentNullError("view");
    if (view.get() == this) throw InvalidOperationError("A view cannot be its own subview.");
    // The caller's reference may be the very element of the old superview's list that the removal
    // erases, so a copy holds the view.
    std::shared_ptr<UiView> keep = view;
    keep->RemoveFromSuperview();
    // Clamped after the removal, which may have shortened this list: re-adding one of three
    // subviews asks for index 3 and gets 2.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superview_ = this;
}

void UiView::RemoveFromSuperview() {
    UiView* parent = superview_;
    if (parent == nullptr) return;
    // Cleared before the erase, which may drop the last reference and destroy this view.
    superview_ = nullptr;
    auto& list = parent->subviews_;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& v) { return v.get() == this; }), list.end());
}

void UiView::BringSubviewToFront(const UiView& view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == &view; });
    if (it == subviews_.end()) return;
    std::shared_ptr<UiView> keep = *it;
    subviews_.erase(it);
    subviews_.push_back(std::move(keep));
}

UiWindow* UiView::Window() const { return superview_ != nullptr ? superview_->Window() : nullptr; }

void LayoutConstraint::Activate(std::vector<LayoutConstraint> constraints) {
    for (LayoutConstraint& constraint : constraints) {
        if (constraint.First.View == nullptr) throw ArgumentNullError("constraints", "A constraint has no first view.");
        // Set before the move, so the kept constraint is marked active.
        constraint.Active = true;
        const_cast<UiView*>(constraint.First.View)->KeepConstraint(std::move(constraint));
    }
}

} // namespace Veltor::iOS
