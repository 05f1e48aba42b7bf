#pragma once

// Finds the message keys a map script uses: calls of the form
// Translate("key") or Translate("key", { name = ..., count = ... }) (the
// table's field names are the variables), and the old spelling
// TranslateText(...) which still works but should be replaced. In a
// campaign map (one whose scripts include CampaignScript) the objective
// calls AddObjective("key") and AddSecondaryObjective("key") name keys as
// well. '_' in a key is read as '-'.
//
// The expressions run with match and depth limits, over scripts of at most
// MaxScriptBytes; a script over the size or a limit gives no uses and
// false.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ScriptMessageScan {
public:
    static constexpr std::size_t MaxScriptBytes = 4u << 20;
    static constexpr uint32_t MatchLimit = 1'000'000;
    static constexpr uint32_t DepthLimit = 2'000;
    static constexpr std::string_view CampaignScript = "campaign.lua";
    static constexpr std::string_view OldCall = "TranslateText";

    struct Use {
        std::string Key;
        int32_t Line = 0;
        // The function called.
        std::string Call;
        std::vector<std::string> Variables;
    };

    ScriptMessageScan();
    ~ScriptMessageScan();
    ScriptMessageScan(const ScriptMessageScan&) = delete;
    ScriptMessageScan& operator=(const ScriptMessageScan&) = delete;

    // Appends the uses in the order of their calls, the objective calls
    // after the others.
    bool Scan(std::string_view script, bool campaign, std::vector<Use>& uses) const;

private:
    struct Expression;
    std::unique_ptr<Expression> calls_;
    std::unique_ptr<Expression> objectives_;
};

} // namespace Veltor::Common
