#pragma once

// The base of the rules' global script tables: a table class is described
// with a public constructor (ScriptContext&), exactly one
// ScriptGlobalNameMarker (inherited ones count) and its members. The
// context builds each table, binds it and publishes it under its name.

#include "Veltor.Game/Scripting/ScriptBinding.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <vector>

namespace Veltor {

class ScriptGlobalTable : public Object, public ScriptBinding {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const std::string& GlobalName() const noexcept { return globalName_; }

    // Takes the global name from the class's marker and registers the
    // table's own members. InvalidOperationError naming the class unless it
    // carries exactly one name marker; the duplicate-member ScriptError.
    void Bind();

    // The elements for which the predicate returns a true value (neither nil
    // nor false), in the sequence's order; without a predicate, all of them.
    // Each element reaches the predicate as its script value in this table's
    // context; errors of the predicate propagate.
    template <class Range>
    auto FilteredByScript(const Range& sequence, const ScriptFunction* predicate) const;

protected:
    explicit ScriptGlobalTable(ScriptContext& context) : ScriptBinding(context) {}

    std::string MissingMemberText(std::string_view name) const override;
    std::string DuplicateMemberText(std::string_view name) const override;

private:
    std::string globalName_;
};

} // namespace Veltor

#include "Veltor.Game/Scripting/ScriptContext.h"

namespace Veltor {

template <class Range>
auto ScriptGlobalTable::FilteredByScript(const Range& sequence, const ScriptFunction* predicate) const {
    using Element = std::decay_t<decltype(*std::begin(sequence))>;
    std::vector<Element> kept;
    for (const auto& element : sequence) {
        if (predicate != nullptr) {
            ScriptContext& context = Context();
            ScriptValue argument = ScriptValueConversions::ToScriptValue(element, *context.Runtime(), &context);
            std::vector<ScriptValue> results = predicate->Call(std::span<const ScriptValue>(&argument, 1));
            bool accepted = !results.empty() && !results.front().IsNil() &&
                            (results.front().Kind() != ScriptValueKind::Boolean || results.front().AsBoolean());
            if (!accepted) continue;
        }
        kept.push_back(element);
    }
    return kept;
}

} // namespace Veltor
