#pragma once

// What a spawn point component tells the entity spawners: whether it takes
// part now and which kinds of spawner it serves (none listed: every kind).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <set>
#include <string>

namespace Veltor::Common {

class SpawnPointSource {
public:
    virtual ~SpawnPointSource() = default;

    virtual bool SpawnPointEnabled() const = 0;
    virtual const std::set<std::string>& SpawnPointKinds() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpawnPointSource>("SpawnPointSource");
        return info;
    }

protected:
    SpawnPointSource() = default;
    SpawnPointSource(const SpawnPointSource&) = default;
    SpawnPointSource& operator=(const SpawnPointSource&) = default;
};

} // namespace Veltor::Common
