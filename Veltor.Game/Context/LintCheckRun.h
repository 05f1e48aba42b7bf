#pragma once

// How a runner calls every check of one kind (an interface the lint checks
// implement): each class of the object creator that implements the kind is
// made with no arguments and run once, in the creator's order. An error
// that escapes a check, its creation or its conversion to the kind is
// reported through the error callback as one line naming the check's class,
// and the next check runs; the check's own reports made before it stay.

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class LintCheckRun {
public:
    using Report = std::function<void(std::string_view message)>;

    LintCheckRun() = delete;

    // Runs call(check) for every check class of Kind the creator lists.
    template <class Kind, class Call>
    static void RunEach(const ObjectCreator& creator, const Report& onError, Call&& call) {
        for (const TypeInfo* type : creator.GetTypesAssignableTo<Kind>()) {
            try {
                std::unique_ptr<Object> object = ObjectCreator::CreateDefault(*type);
                Kind* check = TypeCast<Kind>(object.get());
                if (check == nullptr) ThrowNotOfKind(*type, Kind::StaticType());
                call(*check);
            } catch (...) {
                onError(FailureMessage(type->Name(), std::current_exception()));
            }
        }
    }

    // "<class> failed: <error's full text>".
    static std::string FailureMessage(std::string_view checkClass, const std::exception_ptr& error);
    // The error's type name (demangled), its message and, when it carries
    // one, its trace, on one line.
    static std::string FullText(const std::exception_ptr& error);

private:
    [[noreturn]] static void ThrowNotOfKind(const TypeInfo& type, const TypeInfo& kind);
};

} // namespace Veltor
