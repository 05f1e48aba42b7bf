#pragma once

// The script operations of the world value types, following one pattern:
// an operand is taken as a value of a type only when it wraps one (nothing
// converts implicitly between the value types), results are wrapped
// copies, an arithmetic operation that cannot take its operands raises a
// ScriptError naming both operand types, reads compare the key with the
// type's key texts in order, and writes are always refused.

namespace Veltor {

void RegisterValueScriptTypes();

} // namespace Veltor
