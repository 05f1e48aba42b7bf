// Bytes as a program of changes on a NotifyingList that a scroll area
// mirrors (add, remove, remove at, replace, reset), with logic steps in
// between: after each step the area's children show the list's items in
// order, the content height is that of the stacked rows, and no error
// escapes. Items are unique, so each child matches exactly one item.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Collections/NotifyingList.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include "FuzzSupport.h"

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class BoundScrollAreaRow final : public Veltor::WidgetNode {
public:
    explicit BoundScrollAreaRow(int32_t value) : Value(value) { Bounds = Veltor::IntRect(0, 0, 40, 1 + value % 7); }
    int32_t Value;
};

int32_t ValueOf(const Veltor::WidgetNode& widget) { return static_cast<const BoundScrollAreaRow&>(widget).Value; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    Fuzzing::ByteReader in{data, size};
    ReplaceSharedDelayedActionQueue();
    auto list = std::make_shared<NotifyingList<int32_t>>();
    auto area = std::make_shared<Common::ScrollAreaControl>();
    area->Bounds = IntRect(0, 0, 100, 30);
    int32_t next = 0;
    for (int32_t i = in.Byte() % 5; i > 0; --i) list->Add(next++);
    area->Bind(
        list, [](const std::any& item) { return std::make_shared<BoundScrollAreaRow>(std::any_cast<int32_t>(item)); },
        [](const WidgetNode& widget, const std::any& item) { return ValueOf(widget) == std::any_cast<int32_t>(item); },
        (in.Byte() & 1) != 0);

    auto mirrors = [&] {
        const auto& children = area->Children();
        Check(static_cast<int32_t>(children.size()) == list->Count());
        int32_t height = 2 * area->TopBottomSpacing - area->ItemSpacing;
        for (std::size_t i = 0; i < children.size(); ++i) {
            Check(ValueOf(*children[i]) == (*list)[static_cast<int32_t>(i)]);
            height += children[i]->Bounds.Height + area->ItemSpacing;
        }
        if (!children.empty()) Check(area->ContentHeight == height);
        Check(area->CurrentOffset <= 0.0f || area->Alignment == Common::ScrollAreaControl::AlignBottom);
    };

    while (in.More()) {
        const int32_t count = list->Count();
        switch (in.Byte() % 6) {
        case 0: list->Add(next++); break;
        case 1:
            if (count > 0) list->Remove((*list)[in.Byte() % count]);
            break;
        case 2:
            if (count > 0) list->RemoveAt(in.Byte() % count);
            break;
        case 3:
            if (count > 0) list->Set(in.Byte() % count, next++);
            break;
        case 4:
            if (in.Byte() % 2 == 0)
                list->Clear();
            else
                list->Insert(count > 0 ? in.Byte() % (count + 1) : 0, next++);
            break;
        default:
            RunDueDelayedActions();
            mirrors();
            break;
        }
    }
    RunDueDelayedActions();
    mirrors();
    area->Unbind();
    RunDueDelayedActions();
    Check(area->Children().empty());
    return 0;
}
