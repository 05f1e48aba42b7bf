#pragma once

// The messages of one language: Fluent resources added to a bundle made for
// a locale, formatted with named arguments.
//
// Formatting follows Fluent's resolution rules. Every error is collected
// and formatting goes on: an unknown variable shows as "{$name}", an
// unknown message as "{id}" (or "{id.attribute}"), an unknown term as
// "{-id}", an unknown function as "{NAME()}", a cyclic reference as
// "{???}". A select expression whose selector fails takes its default
// variant. Terms see only the named arguments of their own reference
// ({ -term(case: "genitive") }); a variable a term is not given resolves to
// its fallback without an error, so that a term's selector falls back to
// its default variant quietly. Placeables are never wrapped in Unicode
// isolation marks.
//
// Built-in function: NUMBER(number, minimumIntegerDigits: 1..21,
// minimumFractionDigits: 0..100, maximumFractionDigits: 0..100,
// useGrouping: "true" | "false"). An option it does not know, or a value out
// of range, is an error and is left out.
//
// A bundle is not changed by formatting: once filled, it can be read from
// several threads at once.

#include "Veltor.Game/Fluent/FluentError.h"
#include "Veltor.Game/Fluent/FluentLocale.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Fluent/FluentValue.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor {

class FluentBundle {
public:
    // One formatting call resolves at most this many placeables (messages
    // referring to messages would grow the text exponentially otherwise);
    // past it the call gives "{???}" and a TooManyPlaceables error.
    static constexpr int32_t MaxPlaceables = 100;
    // Expressions inside expressions (placeables, arguments, selectors and
    // the references between messages) nest at most this deep in one call;
    // deeper gives "{???}" and a NestingTooDeep error. It keeps the stack
    // bounded.
    static constexpr int32_t MaxDepth = 200;

    // ArgumentError ("locale") for a malformed locale code.
    explicit FluentBundle(std::string_view locale);

    const FluentLocale& Locale() const noexcept { return locale_; }

    // Adds the resource's messages and terms (its junk is ignored). With
    // allowOverrides an entry replaces the one of the same id; otherwise
    // the entry already held stays and an Override error is returned.
    std::vector<FluentError> AddResource(std::shared_ptr<const FluentResource> resource, bool allowOverrides = false);

    bool HasMessage(std::string_view id) const;
    // Whether the message exists and has the attribute.
    bool HasAttribute(std::string_view id, std::string_view attribute) const;
    // Null when there is none; term ids without '-'.
    const FluentSyntax::Entry* FindMessage(std::string_view id) const;
    const FluentSyntax::Entry* FindTerm(std::string_view id) const;

    // The message's value (an empty attribute) or the attribute, formatted.
    // Nullopt, with an error, when the message, the attribute or the value
    // does not exist. Errors are appended to `errors`.
    std::optional<std::string> FormatMessage(std::string_view id, std::string_view attribute,
                                             const FluentArguments* arguments, std::vector<FluentError>& errors) const;
    std::string FormatPattern(const FluentSyntax::Pattern& pattern, const FluentArguments* arguments,
                              std::vector<FluentError>& errors) const;

private:
    using EntryMap =
        std::unordered_map<std::string, const FluentSyntax::Entry*, TransparentStringHash, std::equal_to<>>;

    FluentLocale locale_;
    std::vector<std::shared_ptr<const FluentResource>> resources_;
    EntryMap messages_;
    EntryMap terms_;
};

} // namespace Veltor
