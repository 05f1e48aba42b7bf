#pragma once

// How scripts see entities, participants and global tables: reads, writes
// and calls go to the subject's member binding, equality is identity, and
// the text names the subject.

namespace Veltor {

void RegisterBindingScriptTypes();

} // namespace Veltor
