#pragma once

// The running part of an entity's action tree as text, one line per action
// indented by two spaces per level, for debugging: finished actions are
// skipped at every level and the marked action carries "> ".

#include <functional>
#include <string_view>

namespace Veltor {

class EntityAction;
class SimEntity;

void DescribeActionChain(const EntityAction* marked, const SimEntity& entity,
                         const std::function<void(std::string_view line)>& writeLine);

} // namespace Veltor
