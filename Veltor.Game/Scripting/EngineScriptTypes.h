#pragma once

// The engine's own script types: the world value types (cells, offsets,
// angles, lengths, positions) and the engine objects scripts hold
// (entities, participants, global tables). Added to ScriptHostTypes once;
// every script runtime makes sure of it.

namespace Veltor {

void RegisterEngineScriptTypes();

} // namespace Veltor
