/*
 * Runs the check in two phases: a guarded one that builds the instance and gets the answer, and a
 * clean-up that runs whether or not the first failed. An exception from either is held in one slot
 * and rethrown at the end.
 */
#include "Veltor.Game/Support/Types/CreatedObjectCheck.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <any>
#include <exception>

namespace Veltor {

CreatedObjectCheck::CreatedObjectCheck(CheckResourceSource& owner, const TypeInfo& type)
    : owner_(&owner), type_(&type) {
    // Checked here because operator() uses the constructor without testing it again.
    const ConstructorInfo* constructor = type.CreationConstructor();
    if (constructor == nullptr || constructor->ParameterNames().size() != 1)
        throw ArgumentError(
            fmt::format("The class '{}' has no creation constructor that takes one resource.", type.Name()), "type");
}

bool CreatedObjectCheck::operator()(Object& argument) const {
    std::unique_ptr<Disposable> resource = owner_->OpenCheckResource(argument);
    if (resource == nullptr)
        throw NullReferenceError(fmt::format("No resource was opened to check with '{}'.", type_->Name()));

    std::exception_ptr error;
    std::unique_ptr<Object> instance;
    CheckSubject* subject = nullptr;
    std::unique_ptr<CheckAnswer> part;
    bool answer = false;
    try {
        // The any holds a plain Disposable pointer, so ownership stays with the local resource,
        // which must outlive the instance built on it.
        const std::any value = resource.get();
        const std::any* values[] = {&value};
        instance = type_->CreationConstructor()->Invoke(values);
        subject = TypeCast<CheckSubject>(instance.get());
        if (subject == nullptr)
            throw InvalidCastError(fmt::format("The class '{}' is not a CheckSubject.", type_->Name()));
        part = subject->OpenPart(0);
        if (part == nullptr)
            throw NullReferenceError(fmt::format("The '{}' opened no part to answer the check.", type_->Name()));
        answer = part->Answer();
    } catch (...) {
        error = std::current_exception();
    }

    // Catching here lets the remaining disposals run after one fails. An error already held is
    // kept: if Answer and a Dispose both throw, the one from Answer is raised. Null stands for a
    // step that was never reached.
    auto dispose = [&error](Disposable* disposable) {
        if (disposable == nullptr) return;
        try {
            disposable->Dispose();
        } catch (...) {
            if (error == nullptr) error = std::current_exception();
        }
    };
    dispose(part.get());
    dispose(subject);
    dispose(resource.get());
    // A failed disposal therefore discards even an answer that was obtained.
    if (error != nullptr) std::rethrow_exception(error);
    return answer;
}

} // namespace Veltor
