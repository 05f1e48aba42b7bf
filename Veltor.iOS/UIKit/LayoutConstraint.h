#pragma once

// Layout constraints as recorded objects: the view model keeps them for
// inspection and solves none of them. An anchor names an edge or size of a
// view, or of one of its layout guides.

#include <memory>
#include <string>
#include <vector>

namespace Veltor::iOS {

class UiView;

enum class LayoutAttribute { Leading, Trailing, Top, Bottom, Width, Height };
enum class LayoutRelation { Equal, GreaterOrEqual };

struct LayoutAnchor {
    const UiView* View = nullptr;
    // "" for the view itself, else "safeArea", "contentLayoutGuide" or
    // "frameLayoutGuide".
    std::string Guide;
    LayoutAttribute Attribute = LayoutAttribute::Leading;
};

struct LayoutConstraint {
    LayoutAnchor First;
    LayoutRelation Relation = LayoutRelation::Equal;
    // No view for a constant size.
    LayoutAnchor Second;
    double Constant = 0.0;
    bool Active = false;

    static LayoutConstraint Equal(LayoutAnchor first, LayoutAnchor second, double constant = 0.0) {
        return {std::move(first), LayoutRelation::Equal, std::move(second), constant, false};
    }
    static LayoutConstraint AtLeast(LayoutAnchor first, double constant) {
        return {std::move(first), LayoutRelation::GreaterOrEqual, {}, constant, false};
    }
    // Activates them together: each is kept by the view of its first anchor.
    static void Activate(std::vector<LayoutConstraint> constraints);
};

} // namespace Veltor::iOS
