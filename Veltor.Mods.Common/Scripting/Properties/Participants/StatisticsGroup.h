#pragma once

// A participant's kill and loss counters for scripts: values, and counts
// of structures and of mobile entities.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ParticipantStatistics;

class StatisticsGroup final : public ParticipantScriptProperties {
public:
    // NullReferenceError for a participant without statistics.
    StatisticsGroup(ScriptContext& context, ParticipantObject& participant);
    static std::unique_ptr<StatisticsGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t ValueDestroyed() const;
    int32_t ValueLost() const;
    // Mobile entities.
    int32_t SecondKindDestroyed() const;
    int32_t SecondKindLost() const;
    // Structures.
    int32_t FirstKindDestroyed() const;
    int32_t FirstKindLost() const;

private:
    const ParticipantStatistics* statistics_;
};

} // namespace Veltor::Common
