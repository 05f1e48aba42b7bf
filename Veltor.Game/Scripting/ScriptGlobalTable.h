#pragma once

// The base of the rules' global script tables: a table class is described
// with a public constructor (ScriptContext&), exactly one
// ScriptGlobalNameMarker (inherited ones count) and its members. The
// context builds each table, binds it and publishes it under its name.

#include "Veltor.Game/Scripting/ScriptBinding.h"
#include "Veltor.Game/Support/Object.h"

#include <string>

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

protected:
    explicit ScriptGlobalTable(ScriptContext& context) : ScriptBinding(context) {}

    std::string MissingMemberText(std::string_view name) const override;
    std::string DuplicateMemberText(std::string_view name) const override;

private:
    std::string globalName_;
};

} // namespace Veltor
