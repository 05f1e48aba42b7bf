/*
 * Turns a formula into a small postfix program once and then evaluates it on a stack of 32-bit
 * integers. The constructor has Tokenize draw the tokens from Tokenizer and refuse a badly formed
 * sequence; Compile then orders them with ToPostfix and writes the instructions, the variable
 * names and the stack depth they need. Run relies on these results without checking them, so the
 * grammar checks must stay ahead of compilation. Operators that give a truth value give 0 or 1,
 * and a nonzero operand counts as true.
 */
#include "Veltor.Game/Support/Text/SymbolicExpression.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

namespace Veltor {

namespace {

using Kind = ExpressionTokenKind;
using CharClass = ExpressionCharClass;

// The text as UTF-16 code units, each with the byte offset in the UTF-8
// text of the code point it belongs to, so that names are cut from the
// original bytes while positions count code units.
struct Units {
    // Chars and Offsets grow together, one entry per code unit, so an index is good for both. In
    // "é+1" the '+' has index 1 but byte offset 2.
    std::u16string Chars;
    std::vector<std::size_t> Offsets;
    std::size_t ByteLength = 0;

    explicit Units(std::string_view text) : ByteLength(text.size()) {
        std::u32string points;
        if (!TryDecodeCodePoints(text, points))
            throw FormatError(fmt::format("The formula '{}' is not well-formed UTF-8.", DecodeUtf8(text)));
        std::size_t offset = 0;
        for (char32_t c : points) {
            std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
            if (c < 0x10000) {
                Chars.push_back(static_cast<char16_t>(c));
                Offsets.push_back(offset);
            } else {
                // A code point above U+FFFF becomes a surrogate pair, and both halves carry the
                // offset of its first byte: U+1F600 gives v = 0xF600 and the units 0xD83D and
                // 0xDE00.
                char32_t v = c - 0x10000;
                Chars.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
                Chars.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
                Offsets.push_back(offset);
                Offsets.push_back(offset);
            }
            offset += length;
        }
    }
    std::size_t Size() const { return Chars.size(); }
    CharClass ClassAt(std::size_t i) const { return ClassifyExpressionChar(Chars[i]); }
    // The index one past the last unit maps to the end of the text, so that a slice may reach the
    // end.
    std::size_t ByteOffset(std::size_t i) const { return i < Offsets.size() ? Offsets[i] : ByteLength; }
};

[[noreturn]] void Fail(std::string_view text, std::string message) {
    throw FormatError(fmt::format("{} (in the formula '{}')", message, text));
}

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text), units_(text) {}

    // Gives the next token, or nullopt at the end, also when only white space is left. The kind of
    // the token before it, Invalid at the start, decides whether white space is required here and
    // how a '-' is read.
    std::optional<ExpressionToken> Next(Kind previous) {
        if (pos_ >= units_.Size()) return std::nullopt;
        // White space in front of a token meets the demands of both its neighbours, so neither is
        // checked on this path.
        if (units_.ClassAt(pos_) == CharClass::Whitespace) {
            while (pos_ < units_.Size() && units_.ClassAt(pos_) == CharClass::Whitespace) ++pos_;
            if (pos_ >= units_.Size()) return std::nullopt;
            return Read(previous);
        }
        if (previous != Kind::Invalid &&
            (ExpressionTokenInfo::Of(previous).Whitespace & ExpressionTokenInfo::WhitespaceAfter) != 0)
            Fail(text_, fmt::format("Whitespace is needed after '{}' before position {}.",
                                    ExpressionTokenInfo::Of(previous).Symbol, pos_));
        ExpressionToken token = Read(previous);
        if ((token.Info().Whitespace & ExpressionTokenInfo::WhitespaceBefore) != 0)
            Fail(text_, fmt::format("Whitespace is needed before '{}' at position {}.", token.Symbol(), token.Index));
        return token;
    }

private:
    // Past the end this gives U+0000, which matches no operator, so tests for a second character
    // need no bounds check.
    char16_t At(std::size_t i) const { return i < units_.Size() ? units_.Chars[i] : u'\0'; }
    std::string Slice(std::size_t from, std::size_t to) const {
        std::size_t a = units_.ByteOffset(from);
        return std::string(text_.substr(a, units_.ByteOffset(to) - a));
    }

    // Also moves pos_ past the token, so a token built without it would be read again. Value and
    // Text are left for the caller to set.
    ExpressionToken Make(Kind kind, std::size_t start, std::size_t length) {
        pos_ = start + length;
        ExpressionToken token;
        token.Kind = kind;
        token.Index = static_cast<int32_t>(start);
        return token;
    }

    // For operators whose first character means nothing alone: "a & b" is refused, whereas '<' and
    // '!' may stand by themselves.
    ExpressionToken Pair(char16_t second, Kind kind, std::size_t start, std::string_view symbol) {
        if (At(start + 1) != second) Fail(text_, fmt::format("Expected '{}' at position {}.", symbol, start));
        return Make(kind, start, 2);
    }

    ExpressionToken Read(Kind previous) {
        std::size_t start = pos_;
        char16_t c = At(start);
        switch (c) {
        case u'!': return At(start + 1) == u'=' ? Make(Kind::NotEquals, start, 2) : Make(Kind::Not, start, 1);
        case u'%': return Make(Kind::Modulo, start, 1);
        case u'*': return Make(Kind::Multiply, start, 1);
        case u'+': return Make(Kind::Add, start, 1);
        case u'/': return Make(Kind::Divide, start, 1);
        case u'(': return Make(Kind::OpenParen, start, 1);
        case u')': return Make(Kind::CloseParen, start, 1);
        case u'~': return Make(Kind::OnesComplement, start, 1);
        case u'&': return Pair(u'&', Kind::And, start, "&&");
        case u'|': return Pair(u'|', Kind::Or, start, "||");
        case u'=': return Pair(u'=', Kind::Equals, start, "==");
        case u'<':
            return At(start + 1) == u'=' ? Make(Kind::LessThanOrEqual, start, 2) : Make(Kind::LessThan, start, 1);
        case u'>':
            return At(start + 1) == u'=' ? Make(Kind::GreaterThanOrEqual, start, 2) : Make(Kind::GreaterThan, start, 1);
        // A '-' directly in front of a digit belongs to the number, whatever precedes it.
        // Otherwise it negates at the start of the formula or after a token that takes an operand
        // on its right, and subtracts elsewhere: "-a" negates, "a - b" subtracts.
        case u'-': {
            if (start + 1 < units_.Size() && units_.ClassAt(start + 1) == CharClass::Digit) return Number(start);
            bool prefix = previous == Kind::Invalid || ExpressionTokenInfo::Of(previous).TakesRight();
            return Make(prefix ? Kind::Negate : Kind::Subtract, start, 1);
        }
        default: break;
        }
        CharClass cls = units_.ClassAt(start);
        if (cls == CharClass::Digit) return Number(start);
        if (cls == CharClass::Letter) return Identifier(start);
        Fail(text_, fmt::format("Unexpected character '{}' at position {}.", Slice(start, start + 1), start));
    }

    ExpressionToken Number(std::size_t start) {
        std::size_t end = start + (At(start) == u'-' ? 1 : 0);
        while (end < units_.Size() && units_.ClassAt(end) == CharClass::Digit) ++end;
        std::string literal = Slice(start, end);
        if (end < units_.Size() && units_.ClassAt(end) == CharClass::Letter)
            Fail(text_,
                 fmt::format("The number '{}' at position {} runs into a letter.", Slice(start, end + 1), start));
        int32_t value = 0;
        // The sign is part of the literal, so -2147483648 fits although 2147483648 does not. The
        // ptr test refuses a literal that from_chars reads only in part.
        auto [ptr, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
        if (ec != std::errc() || ptr != literal.data() + literal.size())
            Fail(text_, fmt::format("The number '{}' at position {} is not a 32-bit integer.", literal, start));
        ExpressionToken token = Make(Kind::Number, start, end - start);
        token.Value = value;
        token.Text = std::move(literal);
        return token;
    }

    ExpressionToken Identifier(std::size_t start) {
        std::size_t end = start + 1;
        while (end < units_.Size()) {
            CharClass cls = units_.ClassAt(end);
            if (cls != CharClass::Inner && cls != CharClass::Letter && cls != CharClass::Digit) break;
            ++end;
        }
        std::string name = Slice(start, end);
        if (units_.ClassAt(end - 1) == CharClass::Inner)
            Fail(text_, fmt::format("The name '{}' at position {} ends in '{}'.", name, start, Slice(end - 1, end)));
        // The two words are matched in exact case, so "True" is a variable. They keep Text empty,
        // which makes Describe fall back to the symbol.
        Kind kind = name == "true" ? Kind::True : name == "false" ? Kind::False : Kind::Variable;
        ExpressionToken token = Make(kind, start, end - start);
        if (kind == Kind::Variable) token.Text = std::move(name);
        return token;
    }

    std::string_view text_;
    Units units_;
    std::size_t pos_ = 0;
};

std::string Describe(const ExpressionToken& token) {
    if (!token.Text.empty()) return fmt::format("'{}' at position {}", token.Text, token.Index);
    return fmt::format("'{}' at position {}", token.Symbol(), token.Index);
}

// The infix tokens in postfix order (shunting-yard); the list is known to be
// well formed.
std::vector<const ExpressionToken*> ToPostfix(const std::vector<ExpressionToken>& tokens) {
    // The pointers lead into the caller's tokens, so that list must stay alive and unchanged while
    // the result is used.
    std::vector<const ExpressionToken*> output;
    std::vector<const ExpressionToken*> operators;
    output.reserve(tokens.size());
    for (const ExpressionToken& token : tokens) {
        if (token.IsOperand()) {
            output.push_back(&token);
        } else if (token.Kind == Kind::OpenParen) {
            operators.push_back(&token);
        } else if (token.Kind == Kind::CloseParen) {
            while (!operators.empty() && operators.back()->Kind != Kind::OpenParen) {
                output.push_back(operators.back());
                operators.pop_back();
            }
            if (!operators.empty()) operators.pop_back();
        } else {
            const ExpressionTokenInfo& info = token.Info();
            while (!operators.empty()) {
                int32_t top = operators.back()->Info().Precedence;
                // Operators that bind more tightly go out first. On a tie a left-associative one
                // goes out too, so with '-' as such "8 - 3 - 2" becomes "8 3 - 2 -" and gives 3,
                // while a right-associative one leaves the earlier operator waiting. Nothing here
                // tests for '(', so its precedence must lie below that of the operators, or the
                // marker would be popped.
                bool pop = info.IsRightAssociative() ? top > info.Precedence : top >= info.Precedence;
                if (!pop) break;
                output.push_back(operators.back());
                operators.pop_back();
            }
            operators.push_back(&token);
        }
    }
    while (!operators.empty()) {
        output.push_back(operators.back());
        operators.pop_back();
    }
    return output;
}

// Wrapping arithmetic, done on unsigned values so that no sanitizer sees an
// overflow.
constexpr int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
constexpr uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

} // namespace

// Checks the grammar while collecting the tokens, by comparing each with the one before it and
// keeping a stack of open parentheses. ToPostfix and Compile count on a list that is not empty, is
// balanced and has an operand wherever one is taken, so a new token kind must fit these checks
// too.
std::vector<ExpressionToken> SymbolicExpression::Tokenize(std::string_view text) {
    Tokenizer tokenizer(text);
    std::vector<ExpressionToken> tokens;
    std::vector<std::size_t> openGroups;
    Kind previous = Kind::Invalid;
    while (std::optional<ExpressionToken> next = tokenizer.Next(previous)) {
        ExpressionToken& token = *next;
        const ExpressionTokenInfo& info = token.Info();
        if (info.ClosesGroup != 0) {
            if (openGroups.empty()) Fail(text, fmt::format("The ')' at position {} closes no '('.", token.Index));
            openGroups.pop_back();
        }
        // This is the index the token is about to get, as it is appended only at the end of the
        // loop.
        if (info.OpensGroup != 0) openGroups.push_back(tokens.size());
        if (!tokens.empty()) {
            const ExpressionToken& last = tokens.back();
            if (last.Kind == Kind::OpenParen && token.Kind == Kind::CloseParen)
                Fail(text, fmt::format("The parentheses at position {} are empty.", last.Index));
            // Of two neighbours exactly one must reach for the other. Both reaching means a gap,
            // as in "1 + * 2"; neither means two operands side by side, as in "1 2".
            bool lastTakes = last.Info().TakesRight();
            bool tokenTakes = info.TakesLeft();
            if (lastTakes && tokenTakes)
                Fail(text, fmt::format("An operand is missing between {} and {}.", Describe(last), Describe(token)));
            if (!lastTakes && !tokenTakes)
                Fail(text, fmt::format("An operator is missing before {}.", Describe(token)));
        } else if (info.TakesLeft()) {
            Fail(text, fmt::format("An operand is missing before {}.", Describe(token)));
        }
        previous = token.Kind;
        tokens.push_back(std::move(token));
    }
    if (tokens.empty()) Fail(text, "The formula is empty.");
    if (tokens.back().Info().TakesRight())
        Fail(text, fmt::format("An operand is missing after {}.", Describe(tokens.back())));
    if (!openGroups.empty())
        Fail(text, fmt::format("The '(' at position {} is not closed.", tokens[openGroups.back()].Index));
    return tokens;
}

// The type is checked before the formula, so a bad type is the error reported when both are bad.
// The body reads expression_, as the parameter has been moved from.
SymbolicExpression::SymbolicExpression(std::string expression, ResultType type) : expression_(std::move(expression)) {
    if (type != ResultType::Boolean && type != ResultType::Integer)
        throw ArgumentOutOfRangeError(
            "type", fmt::format("A formula cannot compute values of type {}.", static_cast<int32_t>(type)));
    std::vector<ExpressionToken> tokens = Tokenize(expression_);
    for (const ExpressionToken& token : tokens)
        if (token.Kind == Kind::Variable) variables_.insert(token.Text);
    Compile(tokens, type);
}

// Writes the program in postfix order and follows the stack height Run will have at each step. For
// "1 + 2 * 3" the height goes 1, 2, 3, 2, 1, so maxDepth_ becomes 3. Run sizes its stack by
// maxDepth_ alone, so an instruction that pushes or takes values must be counted here.
void SymbolicExpression::Compile(const std::vector<ExpressionToken>& tokens, ResultType type) {
    std::unordered_map<std::string, int32_t> nameIndex;
    std::size_t depth = 0;
    auto take = [&](std::size_t n) {
        // The token checks leave every operator its operands.
        if (depth < n) throw InvalidOperationError(fmt::format("The formula '{}' compiled unevenly.", expression_));
        depth -= n;
    };
    auto push = [&] {
        ++depth;
        if (depth > maxDepth_) maxDepth_ = depth;
    };
    for (const ExpressionToken* token : ToPostfix(tokens)) {
        switch (token->Kind) {
        case Kind::False:
            program_.push_back({Op::Constant, 0});
            push();
            break;
        case Kind::True:
            program_.push_back({Op::Constant, 1});
            push();
            break;
        case Kind::Number:
            program_.push_back({Op::Constant, token->Value});
            push();
            break;
        case Kind::Variable: {
            // Each distinct name gets one place in names_, and the instruction holds its index: "a
            // + b + a" gives the names a and b and the operands 0, 1 and 0.
            auto [it, added] = nameIndex.try_emplace(token->Text, static_cast<int32_t>(names_.size()));
            if (added) names_.push_back(token->Text);
            program_.push_back({Op::Variable, it->second});
            push();
            break;
        }
        case Kind::Not:
            take(1);
            program_.push_back({Op::Not, 0});
            push();
            break;
        case Kind::Negate:
            take(1);
            program_.push_back({Op::Negate, 0});
            push();
            break;
        case Kind::OnesComplement:
            take(1);
            program_.push_back({Op::Complement, 0});
            push();
            break;
        default: {
            static constexpr std::array<std::pair<Kind, Op>, 13> Binary{{
                {Kind::And, Op::And},
                {Kind::Or, Op::Or},
                {Kind::Equals, Op::Equals},
                {Kind::NotEquals, Op::NotEquals},
                {Kind::LessThan, Op::LessThan},
                {Kind::LessThanOrEqual, Op::LessThanOrEqual},
                {Kind::GreaterThan, Op::GreaterThan},
                {Kind::GreaterThanOrEqual, Op::GreaterThanOrEqual},
                {Kind::Add, Op::Add},
                {Kind::Subtract, Op::Subtract},
                {Kind::Multiply, Op::Multiply},
                {Kind::Divide, Op::Divide},
                {Kind::Modulo, Op::Modulo},
            }};
            std::optional<Op> op;
            for (auto [k, o] : Binary)
                if (k == token->Kind) op = o;
            if (!op) throw InvalidOperationError(fmt::format("The formula '{}' compiled unevenly.", expression_));
            take(2);
            program_.push_back({*op, 0});
            push();
            break;
        }
        }
    }
    if (depth != 1) throw InvalidOperationError(fmt::format("The formula '{}' compiled unevenly.", expression_));
    // Comes last, so that a result such as 7 ends as 1. It replaces the top value, so the height
    // does not change.
    if (type == ResultType::Boolean) program_.push_back({Op::ToBoolean, 0});
}

int32_t SymbolicExpression::Run(const SymbolTable& symbols) const {
    constexpr std::size_t InlineDepth = 32;
    std::array<int32_t, InlineDepth> inlineStack{};
    std::vector<int32_t> heapStack;
    int32_t* stack = inlineStack.data();
    // Formulas up to a depth of 32 are evaluated without a heap allocation.
    if (maxDepth_ > InlineDepth) {
        heapStack.resize(maxDepth_);
        stack = heapStack.data();
    }
    std::size_t top = 0; // the number of values on the stack
    for (const Instruction& in : program_) {
        switch (in.Code) {
        // These cases end with continue because the code after the switch takes two operands. An
        // operator with one operand must be handled here, or it would consume a value too many.
        case Op::Constant: stack[top++] = in.Operand; continue;
        case Op::Variable: stack[top++] = LookupSymbol(names_[static_cast<std::size_t>(in.Operand)], symbols); continue;
        case Op::Not: stack[top - 1] = stack[top - 1] == 0 ? 1 : 0; continue;
        case Op::Negate: stack[top - 1] = Wrap(0u - U(stack[top - 1])); continue;
        case Op::Complement: stack[top - 1] = ~stack[top - 1]; continue;
        case Op::ToBoolean: stack[top - 1] = stack[top - 1] != 0 ? 1 : 0; continue;
        default: break;
        }
        int32_t right = stack[--top];
        int32_t left = stack[top - 1];
        int32_t result = 0;
        switch (in.Code) {
        // Both sides have been computed by now. There is no short circuit, but computing an
        // operand changes nothing except the stack, and a division by zero gives 0.
        case Op::And: result = (left != 0 && right != 0) ? 1 : 0; break;
        case Op::Or: result = (left != 0 || right != 0) ? 1 : 0; break;
        case Op::Equals: result = left == right; break;
        case Op::NotEquals: result = left != right; break;
        case Op::LessThan: result = left < right; break;
        case Op::LessThanOrEqual: result = left <= right; break;
        case Op::GreaterThan: result = left > right; break;
        case Op::GreaterThanOrEqual: result = left >= right; break;
        case Op::Add: result = Wrap(U(left) + U(right)); break;
        case Op::Subtract: result = Wrap(U(left) - U(right)); break;
        case Op::Multiply: result = Wrap(U(left) * U(right)); break;
        // Zero and -1 are split off because C++ leaves x / 0 and INT32_MIN / -1 undefined. Other
        // divisors truncate toward zero: -7 / 2 gives -3.
        case Op::Divide:
            if (right == 0)
                result = 0;
            else if (right == -1)
                result = Wrap(0u - U(left)); // INT32_MIN / -1 wraps to INT32_MIN
            else
                result = left / right;
            break;
        // A remainder by -1 is 0 for every value, and answering directly avoids INT32_MIN % -1,
        // which is undefined too. The sign follows the left operand: -7 % 3 gives -1.
        case Op::Modulo: result = (right == 0 || right == -1) ? 0 : left % right; break;
        default: break;
        }
        stack[top - 1] = result;
    }
    // Compile has made sure that exactly one value is left.
    return stack[0];
}

// A name absent from the table counts as 0, and so as false, without an error.
int32_t SymbolicExpression::LookupSymbol(const std::string& name, const SymbolTable& symbols) {
    auto it = symbols.find(name);
    return it == symbols.end() ? 0 : it->second;
}

// One empty table, built at the first call and kept afterwards, so the reference outlives the
// call. Every variable looked up in it is 0.
const SymbolTable& SymbolicExpression::NoSymbols() {
    static const SymbolTable empty;
    return empty;
}

} // namespace Veltor
