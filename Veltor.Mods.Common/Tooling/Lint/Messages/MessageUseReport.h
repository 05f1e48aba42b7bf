#pragma once

// What the content uses of its message keys, as the message checks collect
// it: every key used, each use with where it was met, the variables the
// users hand each key, and the problems met while collecting (one text
// each). Keys are compared exactly.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {

class MessageUseReport {
public:
    struct Use {
        std::string Key;
        std::string Location;
    };

    // Records one use; the variables join those the key already has (each
    // name once, in the order first given).
    void AddUse(std::string key, std::string location, const std::vector<std::string>& variables = {});
    void AddProblem(std::string problem) { problems_.push_back(std::move(problem)); }

    bool IsUsed(std::string_view key) const { return usedKeys_.find(key) != usedKeys_.end(); }
    // False for a key never used with variables.
    bool TryGetVariables(std::string_view key, std::vector<std::string>& variables) const;
    // The locations of each key's uses, the keys in the order of their first
    // use.
    std::vector<std::pair<std::string, std::vector<std::string>>> UsesByKey() const;

    const std::set<std::string, std::less<>>& UsedKeys() const noexcept { return usedKeys_; }
    const std::vector<Use>& Uses() const noexcept { return uses_; }
    const OrderedMap<std::string, std::vector<std::string>>& Variables() const noexcept { return variables_; }
    const std::vector<std::string>& Problems() const noexcept { return problems_; }

private:
    std::set<std::string, std::less<>> usedKeys_;
    std::vector<Use> uses_;
    OrderedMap<std::string, std::vector<std::string>> variables_;
    std::vector<std::string> problems_;
};

} // namespace Veltor::Common
