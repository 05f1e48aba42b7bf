/*
 * Turns a condition text into postfix instructions once, then runs them on a small value stack
 * against a table of flag levels. The parser writes straight into the program's instruction list,
 * name list and stack maximum while it descends, so operands always precede their operator. A flag
 * instruction carries an index into the name list, which ties evaluation to the order in which
 * parsing met the names. Malformed text throws while the program is being constructed, so
 * evaluation does no syntax checks.
 */
#include "Veltor.Game/DataTree/FlagExpressionProgram.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <span>

namespace Veltor {

namespace {

bool IsNameStart(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNamePart(char c) noexcept { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.'; }
bool IsSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

// Recursive descent over the ranks above, one function per rank, emitting
// postfix code as it goes.
class FlagExpressionProgram::Parser {
public:
    Parser(FlagExpressionProgram& program, std::string_view text) : p_(program), text_(text) {}

    void Run() {
        SkipSpace();
        if (at_ == text_.size()) Fail("it is empty");
        ParseOr();
        SkipSpace();
        // The descent stops quietly at a token it cannot use, so leftovers are caught here: "a b"
        // parses a and then fails on 'b'.
        if (at_ != text_.size()) Fail(fmt::format("'{}' is not expected", text_[at_]));
    }

private:
    struct Operator {
        std::string_view Token;
        Op Code;
    };
    // The binary operators by rank, from the loosest; a token that begins
    // another comes after it.
    static constexpr Operator OrRank[] = {{"||", Op::Or}};
    static constexpr Operator AndRank[] = {{"&&", Op::And}};
    static constexpr Operator EqualityRank[] = {{"==", Op::Equal}, {"!=", Op::NotEqual}};
    // The first match wins, so "<=" must precede "<"; otherwise "a <= b" would take "<" and then
    // fail on '='.
    static constexpr Operator RelationRank[] = {
        {"<=", Op::LessEqual}, {">=", Op::GreaterEqual}, {"<", Op::Less}, {">", Op::Greater}};
    static constexpr Operator SumRank[] = {{"+", Op::Add}, {"-", Op::Subtract}};
    static constexpr Operator ProductRank[] = {{"*", Op::Multiply}};
    static constexpr std::span<const Operator> Ranks[] = {OrRank,       AndRank, EqualityRank,
                                                          RelationRank, SumRank, ProductRank};

    void ParseOr() { ParseRank(0); }
    // Operands of one rank and its operators, grouped from the left.
    void ParseRank(std::size_t rank) {
        // Past the last table the operands are unary, which makes prefix operators bind tighter
        // than any binary one.
        if (rank == std::size(Ranks)) return ParseUnary();
        ParseRank(rank + 1);
        for (;;) {
            const Operator* matched = nullptr;
            for (const Operator& candidate : Ranks[rank])
                if (Accept(candidate.Token)) {
                    matched = &candidate;
                    break;
                }
            if (matched == nullptr) return;
            // The right operand is read one rank tighter and the loop takes the next operator, so
            // 9 - 3 - 2 gives 4, not 8. For a + b * 2 the code becomes a, b, 2, Multiply, Add.
            ParseRank(rank + 1);
            Emit(matched->Code);
        }
    }
    void ParseUnary() {
        SkipSpace();
        // "!=" where an operand should start is not a negation; it falls through to ParsePrimary,
        // which rejects the '!'.
        if (at_ < text_.size() && (text_[at_] == '!' || text_[at_] == '-') && !Peek("!=")) {
            const Op op = text_[at_] == '!' ? Op::Not : Op::Negate;
            ++at_;
            Nest([&] { ParseUnary(); });
            Emit(op);
            return;
        }
        ParsePrimary();
    }
    void ParsePrimary() {
        SkipSpace();
        if (at_ == text_.size()) Fail("a value is missing at the end");
        const char c = text_[at_];
        if (c == '(') {
            ++at_;
            Nest([&] { ParseOr(); });
            if (!Accept(")")) Fail("a ')' is missing");
            return;
        }
        if (c >= '0' && c <= '9') {
            const std::size_t start = at_;
            int64_t value = 0;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                value = value * 10 + (text_[at_] - '0');
                // Checking after each digit keeps the 64-bit value from overflowing however long
                // the number is. 2147483647 passes and 2147483648 fails, with the position set
                // back to the first digit.
                if (value > INT32_MAX) {
                    at_ = start;
                    Fail("the number is too large");
                }
                ++at_;
            }
            // Catches "2x" and also "1.5", since a dot counts as part of a name; only whole
            // numbers exist here.
            if (at_ < text_.size() && IsNamePart(text_[at_])) Fail("a name must not start with a digit");
            Push(Op::Push, static_cast<int32_t>(value));
            return;
        }
        if (IsNameStart(c)) {
            const std::size_t start = at_;
            while (at_ < text_.size() && IsNamePart(text_[at_])) ++at_;
            const std::string_view name = text_.substr(start, at_ - start);
            // Runs before the literals are recognised, so "true-x" is refused as well.
            RefuseDashedName(start);
            if (name == "true") return Push(Op::Push, 1);
            if (name == "false") return Push(Op::Push, 0);
            // Repeated names share one slot: "a || b || a" stores a and b, with operands 0, 1 and
            // 0.
            auto found = std::find(p_.names_.begin(), p_.names_.end(), name);
            if (found == p_.names_.end()) found = p_.names_.insert(p_.names_.end(), std::string(name));
            return Push(Op::Flag, static_cast<int32_t>(found - p_.names_.begin()));
        }
        Fail(fmt::format("'{}' is not expected", c));
    }

    // A minus between two names with no space around it would make the
    // difference of two levels out of what was meant as one name: state
    // flags are granted by names that may hold '-', and such a condition
    // would never hold, silently.
    void RefuseDashedName(std::size_t start) const {
        // Expects the read position just past the name. "fire-resist" is refused, while "fire -
        // resist" and "fire-1" remain subtractions.
        if (at_ + 1 >= text_.size() || text_[at_] != '-' || !IsNameStart(text_[at_ + 1])) return;
        std::size_t end = at_;
        while (end < text_.size() && (IsNamePart(text_[end]) || text_[end] == '-')) ++end;
        throw FormatError(fmt::format("'{}' is not a flag expression: the flag name '{}' holds '-', which reads as a "
                                      "minus (at position {}); put spaces around a minus.",
                                      text_, text_.substr(start, end - start), at_ + 1));
    }

    template <class F>
    void Nest(F&& parse) {
        // Parentheses and prefix operators both count, which bounds the recursion of the parser.
        // Long chains such as a + b + c loop instead and use up no nesting. A throw skips the
        // decrement, but it also ends the parse.
        if (++depth_ > MaxNesting) Fail(fmt::format("it nests deeper than {}", MaxNesting));
        parse();
        --depth_;
    }
    void Push(Op op, int32_t operand) {
        p_.program_.push_back({op, operand});
        // Mirrors the stack depth that evaluation will reach at this instruction; a + b * 2 peaks
        // at 3, and that peak sizes the stack reserved in Evaluate.
        p_.maxStack_ = std::max(p_.maxStack_, ++stack_);
    }
    // Binary operators take two values and leave one; prefix ones keep one.
    void Emit(Op op) {
        p_.program_.push_back({op, 0});
        if (op != Op::Not && op != Op::Negate) --stack_;
    }
    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    }
    // The read position never passes the end of the text, so substr cannot throw; a remainder
    // shorter than the token simply compares unequal.
    bool Peek(std::string_view token) const { return text_.substr(at_, token.size()) == token; }
    bool Accept(std::string_view token) {
        SkipSpace();
        if (!Peek(token)) return false;
        at_ += token.size();
        return true;
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw FormatError(fmt::format("'{}' is not a flag expression: {} (at position {}).", text_, why, at_ + 1));
    }

    FlagExpressionProgram& p_;
    std::string_view text_;
    std::size_t at_ = 0;
    int32_t depth_ = 0;
    int32_t stack_ = 0;
};

FlagExpressionProgram::FlagExpressionProgram(std::string_view text) { Parser(*this, text).Run(); }

int32_t FlagExpressionProgram::Evaluate(const FlagLevelTable& levels) const {
    std::vector<int32_t> stack;
    stack.reserve(static_cast<std::size_t>(maxStack_));
    for (const Instruction& i : program_) {
        switch (i.Code) {
        case Op::Push: stack.push_back(i.Operand); continue;
        case Op::Flag: {
            const int32_t* level = levels.Find(names_[static_cast<std::size_t>(i.Operand)]);
            stack.push_back(level == nullptr ? 0 : *level);
            continue;
        }
        case Op::Not: stack.back() = stack.back() == 0 ? 1 : 0; continue;
        case Op::Negate: stack.back() = -stack.back(); continue;
        // Only binary operators leave the switch this way; the cases above continue with the next
        // instruction.
        default: break;
        }
        // The right operand was pushed last, so it comes off first; the result then overwrites the
        // left one in place. For 7 - 2, b is 2 and a goes from 7 to 5.
        const int32_t b = stack.back();
        stack.pop_back();
        int32_t& a = stack.back();
        switch (i.Code) {
        case Op::Add: a = a + b; break;
        case Op::Subtract: a = a - b; break;
        case Op::Multiply: a = a * b; break;
        case Op::Less: a = a < b; break;
        case Op::LessEqual: a = a <= b; break;
        case Op::Greater: a = a > b; break;
        case Op::GreaterEqual: a = a >= b; break;
        case Op::Equal: a = a == b; break;
        case Op::NotEqual: a = a != b; break;
        // Both sides have already been computed, so there is no short circuit; any nonzero value
        // counts as true and the result is 1 or 0.
        case Op::And: a = a != 0 && b != 0; break;
        case Op::Or: a = a != 0 || b != 0; break;
        default: break;
        }
    }
    // Parsing refuses empty text and each binary operator removes one value, so exactly one is
    // left here.
    return stack.back();
}

} // namespace Veltor
