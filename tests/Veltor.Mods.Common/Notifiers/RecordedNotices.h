#pragma once

// A world entity component that records the notices addressed to
// participants: "name:channel:notification" for a spoken one, "name:text"
// for a written one; and "name:faction" for the voice of each spoken one.

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

class RecordedNotices final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject& p, std::string_view channel, std::string_view name,
                          std::string_view faction) override {
        said.push_back(p.InternalName() + ":" + std::string(channel) + ":" + std::string(name));
        voices.push_back(p.InternalName() + ":" + std::string(faction));
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        said.push_back(p.InternalName() + ":" + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RecordedNotices>("RecordedTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> said;
    std::vector<std::string> voices;
};

} // namespace Veltor::Common::Testing
