#pragma once

// The logic of a label (or a button's label) that shows one of the
// content's RandomTextSection choices, picked once when the label is made
// with the process's own generator, so no match's random sequence moves.
// Without the section or without a choice the label keeps its text. A
// widget that is neither a label nor a button is a NullReferenceError.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>

namespace Veltor {
class LayoutContent;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Yarv2 {

class RandomPickLogic final : public WidgetLogic {
public:
    RandomPickLogic(WidgetNode& control, const LayoutContent& content);
    static std::unique_ptr<RandomPickLogic> Create(WidgetNode& control, LayoutContent& content);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
