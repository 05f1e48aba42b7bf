#pragma once

// The version the build stamps into the veltor program: the project's
// version and the commit it was built from. Defined by a source the build
// generates for the program alone (cmake/StampVersion.cmake), so that a new
// commit recompiles one small file and relinks only the program.

namespace Veltor::iOS {

const char* StampedVersion() noexcept;

} // namespace Veltor::iOS
