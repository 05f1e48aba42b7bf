#pragma once

// Notices to participants, written down as "<participant> hears <name>" and
// "<participant> reads <text>"; a component of the world entity.

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

class NoticeLog final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject& p, std::string_view, std::string_view name,
                          std::string_view) override {
        Heard.push_back(p.InternalName() + " hears " + std::string(name));
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        Heard.push_back(p.InternalName() + " reads " + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NoticeLog>("TestNoticeLog").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> Heard;
};

} // namespace Veltor::Common::Testing
