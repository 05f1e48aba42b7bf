#pragma once

// What an allied click on an entity of the local participant gives: the
// first of the pair answers with the data of the first command, else the
// second of the pair with the data of the second. A configuration marked
// as an allied click target also lets the participant's entity be told of
// the click.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class FirstCommandPairComponent {
public:
    virtual ~FirstCommandPairComponent() = default;
    virtual uint32_t IssueFirst(const SimEntity& entity) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<FirstCommandPairComponent>("FirstCommandPairComponent");
        return info;
    }
};

class SecondCommandPairComponent {
public:
    virtual ~SecondCommandPairComponent() = default;
    virtual uint32_t IssueSecond(const SimEntity& entity) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<SecondCommandPairComponent>("SecondCommandPairComponent");
        return info;
    }
};

class AlliedClickTargetConfig {
public:
    virtual ~AlliedClickTargetConfig() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AlliedClickTargetConfig>("AlliedClickTargetConfig");
        return info;
    }
};

} // namespace Veltor::Common
