// Bytes as a formula text into both formula kinds: the only failure is a
// FormatError, both kinds accept the same texts, and a formula that was
// built evaluates without failing (under the sanitizers: no overflow, no
// division trap) and agrees between the kinds on truth.

#include "Veltor.Game/Support/Text/BooleanSymbolicExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/IntegerSymbolicExpression.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<IntegerSymbolicExpression> integer;
    std::optional<BooleanSymbolicExpression> boolean;
    try {
        integer.emplace(text);
    } catch (const FormatError&) {
    }
    try {
        boolean.emplace(text);
    } catch (const FormatError&) {
    }
    Fuzzing::Check(integer.has_value() == boolean.has_value());
    if (!integer) return 0;

    // Every name it reads gets an awkward value, then none at all.
    SymbolTable symbols;
    int32_t values[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    std::size_t i = 0;
    for (const std::string& name : integer->Variables()) symbols[name] = values[i++ % 4];
    const SymbolTable& none = SymbolicExpression::NoSymbols();
    for (const SymbolTable* table : {static_cast<const SymbolTable*>(&symbols), &none})
        Fuzzing::Check((integer->Evaluate(*table) != 0) == boolean->Evaluate(*table));
    Fuzzing::Check(integer->Variables() == boolean->Variables());
    return 0;
}
