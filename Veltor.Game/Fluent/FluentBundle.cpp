/*
 * Looks up Fluent messages and terms by id and turns their patterns into text for one locale. The
 * bundle maps ids to entries that live in the resources it holds, and each formatting call runs a
 * fresh resolver over it, so cycle, depth and placeable tracking start anew. Patterns append to a
 * string; their placeables go through Resolve, which picks the handler for the expression and may
 * enter further patterns. Problems go to the caller's error list while a braced fallback stands in
 * the text; only exceeding a limit gives up the whole pattern.
 */
#include "Veltor.Game/Fluent/FluentBundle.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

using namespace FluentSyntax;

namespace {

// What an expression resolves to; None carries the fallback text shown in
// braces.
struct NoneValue {
    // Kept without braces, which AppendText adds at the end. NUMBER can therefore wrap it: an
    // unknown $n inside the call shows as {NUMBER($n)}.
    std::string Fallback;
};
using Resolved = std::variant<NoneValue, std::string, FluentNumber>;

FluentNumber NumberOf(const NumberLiteral& literal) {
    FluentNumberOptions options;
    options.MinimumFractionDigits = literal.Precision;
    // The maximum rises with the minimum: a literal whose Precision is above the default maximum
    // would otherwise ask for more digits than it allows.
    options.MaximumFractionDigits = std::max(literal.Precision, options.MaximumFractionDigits);
    return FluentNumber(literal.Value, options);
}

FluentValue ValueOf(const std::variant<StringLiteral, NumberLiteral>& literal) {
    if (const auto* s = std::get_if<StringLiteral>(&literal)) return FluentValue(s->Value);
    return FluentValue(NumberOf(std::get<NumberLiteral>(literal)));
}

// "id", "-id", "id.attribute" ...
std::string Label(std::string_view prefix, std::string_view id, std::string_view attribute) {
    return attribute.empty() ? fmt::format("{}{}", prefix, id) : fmt::format("{}{}.{}", prefix, id, attribute);
}

// The entry's value (an empty attribute) or attribute; null, with the error
// added, when it has none.
const Pattern* PatternOf(const Entry& entry, std::string_view attribute, const std::string& label,
                         std::vector<FluentError>& errors) {
    // A missing attribute is an error of its own and does not fall back to the entry's value. The
    // pointer returned refers into the entry.
    if (!attribute.empty()) {
        if (const Attribute* a = entry.FindAttribute(attribute)) return &a->Value;
        errors.push_back(FluentError{FluentErrorKind::UnknownAttribute, "Unknown attribute: " + label});
        return nullptr;
    }
    if (entry.Value) return &*entry.Value;
    errors.push_back(FluentError{FluentErrorKind::NoValue, "No value: " + label});
    return nullptr;
}

// One formatting call: the arguments, the errors and the guards against
// cycles and runaway expansion.
class FluentBundleResolver {
public:
    // Keeps references and the raw pointer, so all three must outlive the call. Null arguments are
    // allowed: a variable outside a term is then reported as unknown.
    FluentBundleResolver(const FluentBundle& bundle, const FluentArguments* arguments, std::vector<FluentError>& errors)
        : bundle_(bundle), arguments_(arguments), errors_(errors) {}

    std::string Format(const Pattern& pattern, std::string_view label) {
        std::string text;
        try {
            ResolvePattern(pattern, label, text);
        } catch (const Abandoned&) {
            // The text gathered so far is dropped, so the result is this marker alone. The reason
            // was already reported before the throw.
            return "{???}";
        }
        return text;
    }

private:
    // Thrown past every level when the call gives up.
    struct Abandoned {};

    void Report(FluentErrorKind kind, std::string message) { errors_.push_back(FluentError{kind, std::move(message)}); }

    // A message's or term's pattern; entering one that is being resolved
    // already is a cycle.
    void ResolvePattern(const Pattern& pattern, std::string_view label, std::string& text) {
        // Patterns are told apart by address, so a message's value may refer to an attribute of
        // the same message without counting as a cycle.
        if (std::find(active_.begin(), active_.end(), &pattern) != active_.end()) {
            Report(FluentErrorKind::CyclicReference, fmt::format("Cyclic reference: {}", label));
            text += "{???}";
            return;
        }
        active_.push_back(&pattern);
        AppendElements(pattern, text);
        // Leaving the pattern lets the same message be used twice side by side; only one that is
        // still open further up is a cycle.
        active_.pop_back();
    }

    void AppendElements(const Pattern& pattern, std::string& text) {
        for (const auto& element : pattern.Elements) {
            if (const auto* t = std::get_if<TextElement>(&element)) {
                text += t->Value;
                continue;
            }
            // The count runs over the whole call, including referenced messages, terms and chosen
            // variants, and is never lowered. This bounds messages that multiply each other
            // without a cycle: ten references to a message with ten placeables of its own cost
            // 110.
            if (++placeables_ > FluentBundle::MaxPlaceables) {
                Report(FluentErrorKind::TooManyPlaceables,
                       fmt::format("Too many placeables: more than {} in one message", FluentBundle::MaxPlaceables));
                throw Abandoned{};
            }
            AppendText(Resolve(*std::get<Placeable>(element).Inner), text);
        }
    }

    // A number that did not pass through NUMBER is formatted here too, with the options it carries
    // and the bundle's locale.
    void AppendText(const Resolved& value, std::string& text) const {
        if (const auto* s = std::get_if<std::string>(&value))
            text += *s;
        else if (const auto* n = std::get_if<FluentNumber>(&value))
            text += n->Format(bundle_.Locale());
        else
            text += "{" + std::get<NoneValue>(value).Fallback + "}";
    }

    // A value that is not a number is taken to hold text; the dereference relies on that.
    static Resolved FromValue(const FluentValue& value) {
        if (const FluentNumber* n = value.Number()) return *n;
        return *value.Text();
    }

    Resolved Resolve(const Expression& expression) {
        // Depth counts the Resolve calls open at once, not those made in sequence, and so limits
        // recursion on the stack. It grows through nested placeables, function arguments,
        // selectors and references alike.
        if (depth_ >= FluentBundle::MaxDepth) {
            Report(FluentErrorKind::NestingTooDeep,
                   fmt::format("Expressions nest deeper than {} levels in one message", FluentBundle::MaxDepth));
            throw Abandoned{};
        }
        ++depth_;
        Resolved value = std::visit([this](const auto& e) { return ResolveNode(e); }, expression.Value);
        --depth_;
        return value;
    }

    Resolved ResolveNode(const StringLiteral& e) { return e.Value; }
    Resolved ResolveNode(const NumberLiteral& e) { return NumberOf(e); }
    // A placeable directly inside another adds a level of depth but is not counted as a further
    // placeable.
    Resolved ResolveNode(const Placeable& e) { return Resolve(*e.Inner); }

    Resolved ResolveNode(const VariableReference& e) {
        // A term sees only the parameters passed at its reference, never the arguments of the
        // call. A parameter left out is no error: the fallback lets a select expression in the
        // term take its default variant.
        if (inTerm_) {
            if (const FluentValue* v = termArguments_ ? termArguments_->Find(e.Name) : nullptr) return FromValue(*v);
            return NoneValue{"$" + e.Name};
        }
        if (const FluentValue* v = arguments_ ? arguments_->Find(e.Name) : nullptr) return FromValue(*v);
        Report(FluentErrorKind::UnknownVariable, fmt::format("Unknown variable: ${}", e.Name));
        return NoneValue{"$" + e.Name};
    }

    Resolved ResolveNode(const MessageReference& e) {
        const Entry* message = bundle_.FindMessage(e.Id);
        if (message == nullptr) {
            Report(FluentErrorKind::UnknownMessage, fmt::format("Unknown message: {}", e.Id));
            return NoneValue{e.Id};
        }
        std::string label = Label("", e.Id, e.Attribute);
        const Pattern* pattern = PatternOf(*message, e.Attribute, label, errors_);
        // The fallback here includes the attribute, as in {id.attribute}, whereas an unknown
        // message shows its id alone.
        if (pattern == nullptr) return NoneValue{label};
        // A referenced message sees the arguments of the call, also from
        // inside a term.
        return ResolveIn(*pattern, label, false, nullptr);
    }

    Resolved ResolveNode(const TermReference& e) {
        const Entry* term = bundle_.FindTerm(e.Id);
        if (term == nullptr) {
            Report(FluentErrorKind::UnknownTerm, fmt::format("Unknown term: -{}", e.Id));
            return NoneValue{"-" + e.Id};
        }
        std::string label = Label("-", e.Id, e.Attribute);
        const Pattern* pattern = PatternOf(*term, e.Attribute, label, errors_);
        if (pattern == nullptr) return NoneValue{label};
        // Lives on this frame while ResolveIn works with a pointer to it. Only named arguments
        // become parameters, and as literals they need no resolving.
        FluentArguments parameters;
        if (e.Arguments)
            for (const NamedArgument& named : e.Arguments->Named) parameters.Set(named.Name, ValueOf(named.Value));
        return ResolveIn(*pattern, label, true, &parameters);
    }

    // Swaps the variable scope for the length of one pattern and then restores it, so a term that
    // refers to a message gets its own parameters back afterwards. The result is text even when
    // the pattern is a single number, so NUMBER() rejects a message reference as its argument.
    Resolved ResolveIn(const Pattern& pattern, std::string_view label, bool inTerm, const FluentArguments* parameters) {
        bool savedInTerm = inTerm_;
        const FluentArguments* savedParameters = termArguments_;
        inTerm_ = inTerm;
        termArguments_ = parameters;
        std::string text;
        ResolvePattern(pattern, label, text);
        inTerm_ = savedInTerm;
        termArguments_ = savedParameters;
        return text;
    }

    Resolved ResolveNode(const FunctionReference& e) {
        std::string call = e.Id + "()";
        if (e.Id != "NUMBER") {
            Report(FluentErrorKind::UnknownFunction, fmt::format("Unknown function: {}", call));
            return NoneValue{call};
        }
        if (e.Arguments.Positional.size() != 1) {
            Report(FluentErrorKind::BadFunctionArguments,
                   fmt::format("NUMBER() takes one positional argument, not {}", e.Arguments.Positional.size()));
            return NoneValue{call};
        }
        Resolved argument = Resolve(e.Arguments.Positional[0]);
        // The cause was dealt with where the argument was resolved, so no second error is added
        // here.
        if (const auto* none = std::get_if<NoneValue>(&argument)) return NoneValue{"NUMBER(" + none->Fallback + ")"};
        if (const auto* text = std::get_if<std::string>(&argument)) {
            Report(FluentErrorKind::BadFunctionArguments,
                   fmt::format("NUMBER() takes a number, not the text \"{}\"", *text));
            return NoneValue{call};
        }
        const FluentNumber& number = std::get<FluentNumber>(argument);
        // Named options are laid over those the number already carries, so NUMBER(NUMBER($n,
        // minimumFractionDigits: 2), useGrouping: "false") keeps the two digits.
        return number.WithOptions(NumberOptions(number.Options(), e.Arguments.Named));
    }

    FluentNumberOptions NumberOptions(FluentNumberOptions options, const std::vector<NamedArgument>& named) {
        // These record which bounds this call set itself, as opposed to those inherited from the
        // number; the reconciling step after the loop depends on the difference.
        bool minGiven = false, maxGiven = false;
        for (const NamedArgument& argument : named) {
            const std::string& name = argument.Name;
            if (name == "useGrouping") {
                const auto* s = std::get_if<StringLiteral>(&argument.Value);
                if (s != nullptr && (s->Value == "true" || s->Value == "false"))
                    options.UseGrouping = s->Value == "true";
                else
                    Report(FluentErrorKind::BadFunctionArguments, "NUMBER(): useGrouping is \"true\" or \"false\"");
                continue;
            }
            int32_t* target = nullptr;
            int32_t low = 0, high = FluentNumberOptions::MaxFractionDigits;
            if (name == "minimumIntegerDigits") {
                target = &options.MinimumIntegerDigits;
                low = 1;
                high = FluentNumberOptions::MaxIntegerDigits;
            } else if (name == "minimumFractionDigits") {
                target = &options.MinimumFractionDigits;
                minGiven = true;
            } else if (name == "maximumFractionDigits") {
                target = &options.MaximumFractionDigits;
                maxGiven = true;
            } else {
                Report(FluentErrorKind::BadFunctionArguments, fmt::format("NUMBER(): unknown option {}", name));
                continue;
            }
            const auto* n = std::get_if<NumberLiteral>(&argument.Value);
            const auto* i = n ? std::get_if<int64_t>(&n->Value) : nullptr;
            // The range is checked on the 64-bit value, before the narrowing to int32_t. A
            // rejected option leaves the earlier setting in place, and the others still apply.
            if (i == nullptr || *i < low || *i > high) {
                Report(FluentErrorKind::BadFunctionArguments,
                       fmt::format("NUMBER(): {} is a whole number from {} to {}", name, low, high));
                // A rejected bound must not count as given, or the step below would treat the
                // inherited value as the caller's choice.
                if (name == "minimumFractionDigits") minGiven = false;
                if (name == "maximumFractionDigits") maxGiven = false;
                continue;
            }
            *target = static_cast<int32_t>(*i);
        }
        // The bound this call gave wins over the inherited one. With an inherited minimum of 2,
        // maximumFractionDigits: 0 lowers the minimum to 0; with an inherited maximum of 3,
        // minimumFractionDigits: 5 raises the maximum to 5. When both are given and cross, the
        // error is reported and the minimum wins.
        if (options.MinimumFractionDigits > options.MaximumFractionDigits) {
            if (minGiven && maxGiven)
                Report(FluentErrorKind::BadFunctionArguments,
                       "NUMBER(): maximumFractionDigits is less than minimumFractionDigits");
            if (maxGiven && !minGiven)
                options.MinimumFractionDigits = options.MaximumFractionDigits;
            else
                options.MaximumFractionDigits = options.MinimumFractionDigits;
        }
        return options;
    }

    Resolved ResolveNode(const SelectExpression& e) {
        Resolved selector = Resolve(*e.Selector);
        // The default stands when the selector has no value or nothing matches. DefaultIndex must
        // be a valid index into Variants.
        const Variant* chosen = &e.Variants[e.DefaultIndex];
        if (!std::holds_alternative<NoneValue>(selector)) {
            // The first match wins, so the order of variants matters: where 1 falls in the plural
            // category "one", a variant [one] placed before [1] takes it.
            for (const Variant& variant : e.Variants) {
                if (Matches(selector, variant.Key)) {
                    chosen = &variant;
                    break;
                }
            }
        }
        std::string text;
        // A variant belongs to the pattern around it, which is still on the active list, so it is
        // not entered as a pattern of its own. Its placeables still count towards the limit.
        AppendElements(chosen->Value, text);
        return text;
    }

    // A name key matches equal text, or a number whose plural category in the bundle's locale has
    // that name. A number key matches only numbers, so the text "1" does not select [1].
    bool Matches(const Resolved& selector, const std::variant<std::string, NumberLiteral>& key) const {
        const auto* number = std::get_if<FluentNumber>(&selector);
        if (const auto* name = std::get_if<std::string>(&key)) {
            if (const auto* text = std::get_if<std::string>(&selector)) return *text == *name;
            return number != nullptr && bundle_.Locale().PluralCategory(*number) == *name;
        }
        return number != nullptr && number->SameValue(NumberOf(std::get<NumberLiteral>(key)));
    }

    const FluentBundle& bundle_;
    const FluentArguments* arguments_;
    std::vector<FluentError>& errors_;
    bool inTerm_ = false;
    // Borrowed from the term reference being resolved; null outside a term.
    const FluentArguments* termArguments_ = nullptr;
    // The patterns now being resolved, outermost first.
    std::vector<const Pattern*> active_;
    int32_t placeables_ = 0;
    int32_t depth_ = 0;
};

} // namespace

FluentBundle::FluentBundle(std::string_view locale) : locale_(FluentLocale::FromCode(locale)) {}

// Messages and terms are filed apart, so the same id may occur in both. Without overrides the
// first definition stays and each later one is reported, also when both come from the same
// resource; the remaining entries are still added. A null resource adds nothing and gives no
// errors.
std::vector<FluentError> FluentBundle::AddResource(std::shared_ptr<const FluentResource> resource,
                                                   bool allowOverrides) {
    std::vector<FluentError> errors;
    if (!resource) return errors;
    auto add = [&](EntryMap& map, const std::vector<Entry>& entries, std::string_view prefix, std::string_view kind) {
        for (const Entry& entry : entries) {
            auto it = map.find(entry.Id);
            if (it == map.end()) {
                map.emplace(entry.Id, &entry);
            } else if (allowOverrides) {
                it->second = &entry;
            } else {
                errors.push_back(
                    FluentError{FluentErrorKind::Override,
                                fmt::format("The {} \"{}{}\" is defined already", kind, prefix, entry.Id)});
            }
        }
    };
    add(messages_, resource->Messages(), "", "message");
    add(terms_, resource->Terms(), "-", "term");
    // The maps hold plain pointers into the resource, so the bundle must share its ownership.
    // Resources whose entries were overridden are kept as well.
    resources_.push_back(std::move(resource));
    return errors;
}

bool FluentBundle::HasMessage(std::string_view id) const { return FindMessage(id) != nullptr; }

// False both for an unknown message and for a known one without the attribute.
bool FluentBundle::HasAttribute(std::string_view id, std::string_view attribute) const {
    const Entry* message = FindMessage(id);
    return message != nullptr && message->FindAttribute(attribute) != nullptr;
}

const Entry* FluentBundle::FindMessage(std::string_view id) const {
    auto it = messages_.find(id);
    return it == messages_.end() ? nullptr : it->second;
}

const Entry* FluentBundle::FindTerm(std::string_view id) const {
    auto it = terms_.find(id);
    return it == terms_.end() ? nullptr : it->second;
}

// Returns nothing only when there is no pattern to format: an unknown id, a missing attribute, or
// a message without a value when no attribute is named. Problems met while formatting still give
// text with fallbacks, so callers must look at the errors to notice them. New errors are appended
// to those already in the list.
std::optional<std::string> FluentBundle::FormatMessage(std::string_view id, std::string_view attribute,
                                                       const FluentArguments* arguments,
                                                       std::vector<FluentError>& errors) const {
    const Entry* message = FindMessage(id);
    if (message == nullptr) {
        errors.push_back(FluentError{FluentErrorKind::UnknownMessage, fmt::format("Unknown message: {}", id)});
        return std::nullopt;
    }
    std::string label = Label("", id, attribute);
    const Pattern* pattern = PatternOf(*message, attribute, label, errors);
    if (pattern == nullptr) return std::nullopt;
    return FluentBundleResolver(*this, arguments, errors).Format(*pattern, label);
}

std::string FluentBundle::FormatPattern(const Pattern& pattern, const FluentArguments* arguments,
                                        std::vector<FluentError>& errors) const {
    // The pattern comes without an id, so this fixed label names it if it turns out to be cyclic.
    return FluentBundleResolver(*this, arguments, errors).Format(pattern, "pattern");
}

} // namespace Veltor
