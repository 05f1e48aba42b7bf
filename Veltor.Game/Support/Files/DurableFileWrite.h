#pragma once

// Writes that must survive a crash right after they return: the data goes
// through to the device (O_DSYNC) before the call ends. Used by reports that
// are written just before the process may die.

#include <string>
#include <string_view>

namespace Veltor {

// Appends the text to the file, creating it when missing. IoError on failure.
void AppendDurably(const std::string& path, std::string_view text);
// Creates the file new (an existing file is an IoError) and writes the text.
void WriteNewFileDurably(const std::string& path, std::string_view text);

} // namespace Veltor
