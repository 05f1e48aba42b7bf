/*
 * Finds calls in script text with PCRE2 expressions rather than by parsing the language, so a call
 * inside a comment or a string counts too. Scan runs the translate expression, then for campaigns
 * the objective one, and searches each captured table for variable names. Results reach the caller
 * only when every search has completed.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Messages/ScriptMessageScan.h"

#include "Veltor.Game/Support/Errors.h"

// Must come before the include: it makes the unsuffixed pcre2 names mean the 8-bit functions,
// which take the bytes of a string_view.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// The table part is optional and admits no inner braces. Translate("a_b", { n = 1 }) captures " n
// = 1 " as vars; with a nested table the key still matches, but vars stays unset.
constexpr std::string_view TranslateCallPattern =
    R"re((?<call>\bTranslate(?:Text)?)\s*\(\s*"(?<key>[A-Za-z0-9_.\-]+)"\s*(?:,\s*\{(?<vars>[^{}]*)\})?)re";
// Skips one leading name argument, dotted or not, so AddObjective(player, "hold") gives the key
// hold.
constexpr std::string_view ObjectiveCallPattern =
    R"re((?<call>\bAdd(?:Secondary)?Objective)\s*\(\s*(?:[A-Za-z_][A-Za-z0-9_.]*\s*,\s*)?"(?<key>[A-Za-z0-9_.\-]+)")re";
constexpr std::string_view VariablePattern = R"re((?<name>[A-Za-z_][A-Za-z0-9_]*)\s*=)re";

std::string GroupText(const pcre2_code* code, const PCRE2_SIZE* offsets, std::string_view subject, const char* group) {
    const int number = pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(group));
    // Negative when the expression has no such group, as with vars in the objective pattern; the
    // caller then gets empty text.
    if (number < 0) return {};
    const PCRE2_SIZE start = offsets[2 * number];
    const PCRE2_SIZE end = offsets[2 * number + 1];
    // An optional group that took no part in the match has unset offsets, which must not reach
    // substr.
    if (start == PCRE2_UNSET || end < start) return {};
    return std::string(subject.substr(start, end - start));
}

} // namespace

struct ScriptMessageScan::Expression {
    explicit Expression(std::string_view pattern) {
        int error = 0;
        PCRE2_SIZE at = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error, &at, nullptr);
        // Nothing needs freeing here: the code is null and the context is not yet created.
        if (code == nullptr) throw InvalidOperationError("A script scan expression does not compile.");
        context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(context, MatchLimit);
        pcre2_set_depth_limit(context, DepthLimit);
    }
    ~Expression() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }

    // Calls found(offsets) for each match; false when a limit was hit.
    template <class Found>
    bool ForEachMatch(std::string_view subject, Found&& found) const {
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
        bool complete = true;
        PCRE2_SIZE start = 0;
        while (start <= subject.size()) {
            const int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, 0,
                                           data, context);
            if (result == PCRE2_ERROR_NOMATCH) break;
            if (result < 0) {
                complete = false;
                break;
            }
            const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data);
            found(offsets);
            // An empty match would be found again at the same place forever, so the search then
            // moves on by one.
            start = offsets[1] > offsets[0] ? offsets[1] : offsets[0] + 1;
        }
        pcre2_match_data_free(data);
        return complete;
    }

    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
};

ScriptMessageScan::ScriptMessageScan()
    : calls_(std::make_unique<Expression>(TranslateCallPattern)),
      objectives_(std::make_unique<Expression>(ObjectiveCallPattern)) {}

// Defined here because unique_ptr can only destroy Expression where that type is complete.
ScriptMessageScan::~ScriptMessageScan() = default;

bool ScriptMessageScan::Scan(std::string_view script, bool campaign, std::vector<Use>& uses) const {
    if (script.size() > MaxScriptBytes) return false;
    static const Expression variables(VariablePattern);
    // Collected apart from uses, so a limit hit late in the script leaves the caller's list
    // untouched.
    std::vector<Use> found;
    bool complete = true;
    // Line numbers counted incrementally: matches come in text order.
    auto scan = [&](const Expression& expression) {
        std::size_t counted = 0;
        int32_t line = 1;
        return expression.ForEachMatch(script, [&](const PCRE2_SIZE* offsets) {
            Use use;
            line += static_cast<int32_t>(std::count(script.begin() + static_cast<std::ptrdiff_t>(counted),
                                                    script.begin() + static_cast<std::ptrdiff_t>(offsets[0]), '\n'));
            counted = offsets[0];
            use.Line = line;
            use.Key = GroupText(expression.code, offsets, script, "key");
            std::replace(use.Key.begin(), use.Key.end(), '_', '-');
            use.Call = GroupText(expression.code, offsets, script, "call");
            const std::string table = GroupText(expression.code, offsets, script, "vars");
            if (!table.empty() && !variables.ForEachMatch(table, [&](const PCRE2_SIZE* inner) {
                    use.Variables.push_back(GroupText(variables.code, inner, table, "name"));
                }))
                complete = false;
            found.push_back(std::move(use));
        });
    };
    if (!scan(*calls_)) complete = false;
    if (campaign && !scan(*objectives_)) complete = false;
    if (!complete) return false;
    uses.insert(uses.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return true;
}

} // namespace Veltor::Common
