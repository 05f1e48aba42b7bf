#pragma once

// The objectives view: the objectives of the viewed participant (else the
// local one) as check rows ordered by their type, checked once decided
// (completed with one mark, failed with the other), and the participant's
// outcome as a coloured status text. The list is rebuilt when that
// participant's objectives change; the rows read their entry at every draw.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class IndexedEntryList;
class ScrollAreaControl;

class ObjectivesPanel final : public WidgetLogic {
public:
    // The list bears the id of the match information window's objectives
    // container.
    static constexpr std::string_view ListId = "OBJECTIVES_PANEL";
    static constexpr std::string_view RowTemplateId = "OBJECTIVE_TEMPLATE";
    static constexpr std::string_view TypeLabelId = "OBJECTIVE_TYPE";
    static constexpr std::string_view StatusLabelId = "OBJECTIVE_STATUS";
    static constexpr std::string_view WorldArgument = "world";

    static constexpr std::string_view UndecidedKey = "label-mission-in-progress";
    static constexpr std::string_view WonKey = "label-mission-accomplished";
    static constexpr std::string_view LostKey = "label-mission-failed";
    // The check marks of a completed and of a failed objective.
    static constexpr std::string_view CompletedMark = "tick";
    static constexpr std::string_view FailedMark = "cross";

    static constexpr uint32_t UndecidedColour = 0xFFFFFFFFu;
    static constexpr uint32_t WonColour = 0xFF32CD32u;
    static constexpr uint32_t LostColour = 0xFFFF0000u;

    // NullReferenceError for a missing list, row template or (with a list
    // to show) status label.
    ObjectivesPanel(WidgetNode& widget, SimulationWorld& world);
    ~ObjectivesPanel() override;
    ObjectivesPanel(const ObjectivesPanel&) = delete;
    ObjectivesPanel& operator=(const ObjectivesPanel&) = delete;

    static std::unique_ptr<ObjectivesPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<ObjectivesPanel>(widget, world);
    }

    // Rows cloned from the template, one per entry ordered by type text
    // (ordinal, stable). NullReferenceError for a template without a type
    // label, InvalidCastError for one that is no check box.
    static void PopulateObjectivesList(const IndexedEntryList& entries, ScrollAreaControl& list,
                                       const WidgetNode& rowTemplate);

    using WidgetLogic::Dispose;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    void Unsubscribe();

    std::shared_ptr<WidgetNode> template_;
    IndexedEntryList* entries_ = nullptr;
    std::optional<EventHandlerId> changedHandler_;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
