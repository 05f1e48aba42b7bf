#pragma once

// The identity of this running instance: 32 random hex digits made once per
// process. Games this instance advertises carry it, so that its own server
// list can leave them out.

#include <string>

namespace Veltor {

const std::string& InstanceSessionId();

} // namespace Veltor
