#pragma once

// The small tests the computer opponents' production module runs: its
// living entities, whether one of its producers is still busy, which of its
// candidate types may be chosen, and how often each was chosen.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// A producer the module waits for.
class AiProducer {
public:
    virtual ~AiProducer() = default;
    virtual bool IsBusy() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AiProducer>("AiProducer");
        return info;
    }
};

// A type the module may produce: its type name and the value of the setting
// it is chosen by.
class AiProductionCandidate {
public:
    explicit AiProductionCandidate(std::string typeName) : TypeName(std::move(typeName)) {}
    virtual ~AiProductionCandidate() = default;
    std::string TypeName;
    virtual std::string Value() const { return TypeName; }
};

class AiProductionSelections {
public:
    static int32_t CountLiving(std::span<SimEntity* const> entities);
    static std::vector<SimEntity*> LivingOnly(std::span<SimEntity* const> entities);
    // The module goes on only when this is false.
    static bool AnyProducerBusy(std::span<const AiProducer* const> producers);
    // A candidate whose value is empty is never chosen.
    static bool IsChoosable(const AiProductionCandidate& candidate);
    static std::vector<const AiProductionCandidate*>
    Choosable(std::span<const AiProductionCandidate* const> candidates);
    static int32_t CountEqual(std::span<const std::string> values, const std::string& value);
    // How many of the elements are the candidate's type.
    static int32_t CountOfCandidate(std::span<const AiProductionCandidate* const> chosen,
                                    const AiProductionCandidate& candidate);
};

} // namespace Veltor::Common
