/*
 * Turns an exception caught while a check runs into one line of text. FailureMessage puts the
 * check's class in front of what FullText extracts, and FullText rethrows the stored exception to
 * learn its type.
 */
#include "Veltor.Game/Context/LintCheckRun.h"

#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <fmt/format.h>

#include <typeinfo>

namespace Veltor {

namespace {

// A trace may span lines; the report keeps to one.
std::string LintTraceOnOneLine(std::string_view trace) {
    std::string line;
    for (char c : trace) {
        if (c == '\r' || c == '\t') continue;
        if (c == '\n') {
            // "a\n\nb" becomes "a | b": the first break leaves a trailing space, so the second
            // adds nothing.
            if (!line.empty() && line.back() != ' ') line += " | ";
            continue;
        }
        line.push_back(c);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '|')) line.pop_back();
    return line;
}

} // namespace

std::string LintCheckRun::FailureMessage(std::string_view checkClass, const std::exception_ptr& error) {
    return fmt::format("{} failed: {}", checkClass, FullText(error));
}

std::string LintCheckRun::FullText(const std::exception_ptr& error) {
    try {
        // The pointer must not be null, which std::rethrow_exception requires.
        std::rethrow_exception(error);
    } catch (const ScriptError& e) {
        std::string text = fmt::format("{}: {}", Detail::QualifiedDemangledName(typeid(e).name()), e.what());
        if (!e.ScriptStackTrace().empty()) text += " at " + LintTraceOnOneLine(e.ScriptStackTrace());
        return text;
    } catch (const std::exception& e) {
        // typeid on this reference gives the dynamic type, so a std::runtime_error is named as
        // such.
        return fmt::format("{}: {}", Detail::QualifiedDemangledName(typeid(e).name()), e.what());
    } catch (...) {
        return "an error of an unknown type";
    }
}

void LintCheckRun::ThrowNotOfKind(const TypeInfo& type, const TypeInfo& kind) {
    throw InvalidCastError(fmt::format("{} does not implement {}.", type.Name(), kind.Name()));
}

} // namespace Veltor
