/*
 * Shows scripts a participant's running totals of what it destroyed and lost. The statistics are
 * located once, at construction, which throws if there are none. The getters then read the fields
 * through a const pointer, so a group that is kept sees later changes, and scripts cannot alter
 * the totals.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/StatisticsGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatisticsConfig.h"

namespace Veltor::Common {
namespace {

// Relies on the statistics class's own lookup, which takes the participant by pointer and reports
// absence as null. That null becomes an exception here, so the getters can dereference without
// checking.
const ParticipantStatistics* RequireStatistics(const ParticipantObject& participant) {
    const ParticipantStatistics* statistics = ParticipantStatistics::Of(&participant);
    if (statistics == nullptr) throw NullReferenceError(participant.ToString() + " keeps no statistics.");
    return statistics;
}

} // namespace

// The base is initialised before the lookup runs. If the lookup throws, no group is created;
// otherwise statistics_ is non-null and stays borrowed.
StatisticsGroup::StatisticsGroup(ScriptContext& context, ParticipantObject& participant)
    : ParticipantScriptProperties(context, participant), statistics_(RequireStatistics(participant)) {}

std::unique_ptr<StatisticsGroup> StatisticsGroup::Make(ScriptContext& context, ParticipantObject& participant) {
    return std::make_unique<StatisticsGroup>(context, participant);
}

int32_t StatisticsGroup::ValueDestroyed() const { return statistics_->ValueDestroyed; }
int32_t StatisticsGroup::ValueLost() const { return statistics_->ValueLost; }
// The script-facing names differ from the field names: the second kind reads the mobile counts and
// the first kind the structure counts. All of them are int32_t, so swapping a pair would still
// compile and quietly give scripts the wrong figures.
int32_t StatisticsGroup::SecondKindDestroyed() const { return statistics_->MobilesDestroyed; }
int32_t StatisticsGroup::SecondKindLost() const { return statistics_->MobilesLost; }
int32_t StatisticsGroup::FirstKindDestroyed() const { return statistics_->StructuresDestroyed; }
int32_t StatisticsGroup::FirstKindLost() const { return statistics_->StructuresLost; }

const TypeInfo& StatisticsGroup::StaticType() {
    using T = StatisticsGroup;
    // Built once, on the first call. Each property is bound to a getter alone, and its name must
    // match the text in its documentation marker for the two to belong together.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("StatisticsGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{"ValueDestroyed", "The worth of what it destroyed."})
            .Marker(FieldDocumentationText{"ValueLost", "The worth of what it lost."})
            .Marker(FieldDocumentationText{"SecondKindDestroyed", "How many mobile entities it destroyed."})
            .Marker(FieldDocumentationText{"SecondKindLost", "How many mobile entities it lost."})
            .Marker(FieldDocumentationText{"FirstKindDestroyed", "How many structures it destroyed."})
            .Marker(FieldDocumentationText{"FirstKindLost", "How many structures it lost."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ParticipantStatisticsConfig>())
            .Property("ValueDestroyed", &T::ValueDestroyed)
            .Property("ValueLost", &T::ValueLost)
            .Property("SecondKindDestroyed", &T::SecondKindDestroyed)
            .Property("SecondKindLost", &T::SecondKindLost)
            .Property("FirstKindDestroyed", &T::FirstKindDestroyed)
            .Property("FirstKindLost", &T::FirstKindLost);
    return info;
}

} // namespace Veltor::Common
