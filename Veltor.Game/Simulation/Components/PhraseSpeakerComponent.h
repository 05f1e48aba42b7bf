#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <string_view>

namespace Veltor {

class SimEntity;

// A component that lets its entity speak named phrases from its phrase set,
// specialised by the faction of the entity's owner.
class PhraseSpeakerComponent {
public:
    virtual ~PhraseSpeakerComponent() = default;
    // Empty when the component has no phrase set.
    virtual std::string_view PhraseSetName() const = 0;
    // True when something was played.
    virtual bool Play(SimEntity& entity, std::string_view phrase, std::string_view factionName) = 0;
    virtual void PlayWithVolume(SimEntity& entity, std::string_view phrase, std::string_view factionName,
                                float volume) = 0;
    virtual bool HasPhrase(SimEntity& entity, std::string_view phrase) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PhraseSpeakerComponent>("PhraseSpeakerComponent");
        return info;
    }
};

} // namespace Veltor
