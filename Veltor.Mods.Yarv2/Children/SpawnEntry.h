#pragma once

// One child of a spawner: the child type it builds (lower case), the child
// it built last and that child's link. The spawner owns its children (a
// docked child is in no world, so nothing else keeps it); the link is a
// component of the child and lives as long as it. An entry is missing while
// it has no child or its child is dead.

#include <memory>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

class ChildLink;

class SpawnEntry {
public:
    virtual ~SpawnEntry() = default;

    std::string ChildType;
    std::shared_ptr<SimEntity> Child;
    ChildLink* Link = nullptr;

    // The child is set and not dead.
    bool IsValid() const;
};

} // namespace Veltor::Yarv2
