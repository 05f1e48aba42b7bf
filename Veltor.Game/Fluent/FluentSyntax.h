#pragma once

// The syntax tree of a Fluent resource, as the parser builds it and the
// bundle resolves it. Texts are UTF-8 with escapes already decoded, line
// ends normalised to '\n' and the common indentation of multiline patterns
// removed; the tree is immutable once parsed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Veltor::FluentSyntax {

struct Expression;
using ExpressionPtr = std::unique_ptr<const Expression>;

struct TextElement {
    std::string Value;
};

struct Placeable {
    ExpressionPtr Inner;
};

struct Pattern {
    std::vector<std::variant<TextElement, Placeable>> Elements;
};

struct StringLiteral {
    std::string Value;
};

// An integer literal that fits 64 bits keeps its exact value; any other
// literal is read as a double. Precision is the number of digits written
// after the decimal point, which the literal keeps when it is shown.
struct NumberLiteral {
    std::variant<int64_t, uint64_t, double> Value;
    int32_t Precision = 0;
    std::string Source;
};

struct VariableReference {
    std::string Name;
};

struct NamedArgument {
    std::string Name;
    std::variant<StringLiteral, NumberLiteral> Value;
};

struct CallArguments {
    std::vector<Expression> Positional;
    std::vector<NamedArgument> Named;
};

// Attribute is empty when the reference names the value.
struct MessageReference {
    std::string Id;
    std::string Attribute;
};

struct TermReference {
    std::string Id;
    std::string Attribute;
    std::optional<CallArguments> Arguments;
};

struct FunctionReference {
    std::string Id;
    CallArguments Arguments;
};

struct Variant {
    // An identifier key ([one], [masculine]) or a number key ([0], [1.5]).
    std::variant<std::string, NumberLiteral> Key;
    Pattern Value;
    bool IsDefault = false;
};

struct SelectExpression {
    ExpressionPtr Selector;
    std::vector<Variant> Variants;
    // Index into Variants of the one marked with '*'.
    std::size_t DefaultIndex = 0;
};

struct Expression {
    std::variant<StringLiteral, NumberLiteral, VariableReference, MessageReference, TermReference, FunctionReference,
                 SelectExpression, Placeable>
        Value;
};

struct Attribute {
    std::string Id;
    Pattern Value;
};

// A message or a term. Comment is the text of the '#' comment directly
// above it, if any.
struct Entry {
    std::string Id;
    std::optional<Pattern> Value;
    std::vector<Attribute> Attributes;
    std::optional<std::string> Comment;
    int32_t Line = 0;

    // An attribute given twice counts with its last definition.
    const Attribute* FindAttribute(std::string_view id) const noexcept {
        for (auto it = Attributes.rbegin(); it != Attributes.rend(); ++it)
            if (it->Id == id) return &*it;
        return nullptr;
    }
};

// A standalone comment: level 1 ('#', not attached), 2 ('##', a group
// comment) or 3 ('###', a resource comment). Consecutive lines of the same
// level form one comment, joined with '\n'.
struct Comment {
    int32_t Level = 1;
    std::string Text;
    int32_t Line = 0;
};

// Text the parser skipped after an error, up to the next line that can
// start an entry.
struct Junk {
    std::string Text;
    int32_t Line = 0;
};

} // namespace Veltor::FluentSyntax
