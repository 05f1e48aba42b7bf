/*
 * Supplies the fixed facts of the formula language: a property table with one row per token kind,
 * and the class of each UTF-16 code unit. Both are pure lookups without mutable state.
 */
#include "Veltor.Game/Support/Text/ExpressionToken.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor {

namespace {

using Info = ExpressionTokenInfo;
constexpr int32_t L = Info::LeftOperand;
constexpr int32_t R = Info::RightOperand;
constexpr int32_t Both = L | R;
constexpr int32_t Spaced = Info::WhitespaceBefore | Info::WhitespaceAfter;

// Rows must stay in the order of ExpressionTokenKind, since the kind is the index. A row too few
// still compiles: the array's tail is filled with default entries, and the last one is what Of
// returns for unknown kinds. Both "-" rows share a symbol but differ in precedence and operand
// sides: 16 and right only for Negate, 11 and both for Subtract.
constexpr std::array<Info, ExpressionTokenKindCount> Infos{{
    {"false", 0, 0, 0, 0, 0, 0},      {"true", 0, 0, 0, 0, 0, 0},       {"number", 0, 0, 0, 0, 0, 0},
    {"variable", 0, 0, 0, 0, 0, 0},   {"(", -1, R, 0, 0, 1, 0},         {")", -1, L, 0, 0, 0, 1},
    {"!", 16, R, 0, 1, 0, 0},         {"-", 16, R, 0, 1, 0, 0},         {"~", 16, R, 0, 1, 0, 0},
    {"&&", 4, Both, Spaced, 0, 0, 0}, {"||", 3, Both, Spaced, 0, 0, 0}, {"==", 8, Both, Spaced, 0, 0, 0},
    {"!=", 8, Both, Spaced, 0, 0, 0}, {"<", 9, Both, Spaced, 0, 0, 0},  {"<=", 9, Both, Spaced, 0, 0, 0},
    {">", 9, Both, Spaced, 0, 0, 0},  {">=", 9, Both, Spaced, 0, 0, 0}, {"+", 11, Both, Spaced, 0, 0, 0},
    {"-", 11, Both, Spaced, 0, 0, 0}, {"*", 12, Both, Spaced, 0, 0, 0}, {"/", 12, Both, Spaced, 0, 0, 0},
    {"%", 12, Both, Spaced, 0, 0, 0}, {"(none)", -1, 0, 0, 0, 0, 0},
}};

} // namespace

const ExpressionTokenInfo& ExpressionTokenInfo::Of(ExpressionTokenKind kind) noexcept {
    // A negative kind becomes a huge unsigned index, so the single upper bound check sends it to
    // the "(none)" row too.
    auto index = static_cast<std::size_t>(kind);
    return index < Infos.size() ? Infos[index] : Infos.back();
}

ExpressionCharClass ClassifyExpressionChar(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9') return ExpressionCharClass::Digit;
    switch (c) {
    case u'!':
    case u'"':
    case u'%':
    case u'&':
    case u'\'':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u',':
    case u'/':
    case u':':
    case u';':
    case u'<':
    case u'=':
    case u'>':
    case u'?':
    case u'[':
    case u']':
    case u'^':
    case u'{':
    case u'|':
    case u'}':
    case u'~': return ExpressionCharClass::Operator;
    case u'$':
    case u'-':
    case u'.':
    case u'@': return ExpressionCharClass::Inner;
    default: break;
    }
    // A surrogate is half a code point above U+FFFF, none of which is white space.
    if (c < 0xD800 || c > 0xDFFF)
        if (IsUnicodeWhiteSpace(static_cast<char32_t>(c))) return ExpressionCharClass::Whitespace;
    // Surrogates end up here, so a character above U+FFFF counts as two letters.
    return ExpressionCharClass::Letter;
}

} // namespace Veltor
