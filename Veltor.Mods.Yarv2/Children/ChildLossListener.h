#pragma once

// What a child's link tells the spawner that built it: the child is gone
// while the parent lives.

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

class ChildLossListener {
public:
    virtual ~ChildLossListener() = default;
    virtual void OnChildLost(SimEntity& parent, SimEntity& child) = 0;
};

} // namespace Veltor::Yarv2
