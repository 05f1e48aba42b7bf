/*
 * Asks four corner callbacks at each draw and hands the colours to one gradient call. The default
 * callbacks read the control's own colour fields through its address, which is why copying needs
 * care: each copied corner is wrapped so that it calls the inherited callback only while the
 * source control lives and reads the copy's field otherwise.
 */
#include "Veltor.Mods.Common/UI/Displays/GradientRectControl.h"

#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

namespace Veltor::Common {

namespace {

using ColourMember = ArgbColor GradientRectControl::*;

// Asks the source's callback while the source lives; the copy's own colour
// after that (the source's callback may point at the source).
GradientRectControl::ColourSource InheritedCorner(const GradientRectControl& source,
                                                  const GradientRectControl::ColourSource& inherited,
                                                  GradientRectControl& copy, ColourMember colour) {
    std::weak_ptr<const WidgetNode> weakSource = source.weak_from_this();
    // A source that no shared pointer owns cannot be watched, so its callbacks are never called
    // and the copy answers from its own fields at once.
    if (weakSource.expired()) return [&copy, colour] { return copy.*colour; };
    // The callback is stored by value, yet it may hold a raw pointer to the source, so owning it
    // is not enough to call it. The copy is held by reference: the wrapper is valid only inside
    // the control it was made for.
    return [weakSource, inherited, &copy, colour] {
        if (weakSource.lock() && inherited) return inherited();
        return copy.*colour;
    };
}

} // namespace

GradientRectControl::GradientRectControl()
    : TopLeftSource([this] { return TopLeftColour; }), TopRightSource([this] { return TopRightColour; }),
      BottomRightSource([this] { return BottomRightColour; }), BottomLeftSource([this] { return BottomLeftColour; }) {}

// Even a callback that has nothing to do with the source control gives way to the copy's own
// colours once that control is gone. Set a source on the copy itself to make it last.
GradientRectControl::GradientRectControl(const GradientRectControl& source)
    : WidgetNode(source),
      TopLeftSource(InheritedCorner(source, source.TopLeftSource, *this, &GradientRectControl::TopLeftColour)),
      TopRightSource(InheritedCorner(source, source.TopRightSource, *this, &GradientRectControl::TopRightColour)),
      BottomRightSource(
          InheritedCorner(source, source.BottomRightSource, *this, &GradientRectControl::BottomRightColour)),
      BottomLeftSource(
          InheritedCorner(source, source.BottomLeftSource, *this, &GradientRectControl::BottomLeftColour)) {}

void GradientRectControl::DrawPassA() {
    const ArgbColor topLeft = TopLeftSource();
    const ArgbColor topRight = TopRightSource();
    const ArgbColor bottomRight = BottomRightSource();
    const ArgbColor bottomLeft = BottomLeftSource();
    DrawRectCornerColours(RenderBounds(), topLeft, topRight, bottomRight, bottomLeft);
}

const TypeInfo& GradientRectControl::StaticType() {
    using T = GradientRectControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("GradientRectControl")
                                      .Base<WidgetNode>()
                                      .Field("TopLeftColour", &T::TopLeftColour)
                                      .Field("TopRightColour", &T::TopRightColour)
                                      .Field("BottomRightColour", &T::BottomRightColour)
                                      .Field("BottomLeftColour", &T::BottomLeftColour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
