#pragma once

// Lines for the person at the console. Details (what start-up found, which
// device and content it uses) are printed only while they are asked for; the
// program turns them off unless its user wants them (Verbose=on). Every
// detail also goes to the general log channel, so the log files hold them
// either way. Any thread.

#include <functional>
#include <string_view>

namespace Veltor {

inline constexpr std::string_view ConsoleDetailLogChannel = "debug";

// Prints the line on standard output while details are shown; logs it.
void WriteConsoleDetail(std::string_view line);

// What the person asked for and should be told whether or not details are
// shown (where a screenshot went): on standard output; logged as well.
void WriteConsoleNotice(std::string_view line);

// A problem the person should hear of whether or not details are shown
// (a content file's broken line): "veltor: warning: <line>" on standard
// error, once per run for the same text. The caller logs it where it
// belongs.
void WriteConsoleWarning(std::string_view line);
// While a sink is set, each warning (still once per text) goes to it in
// place of standard error: a checking tool that drives the loaders reports
// their warnings as its own. Returns the sink it replaces.
using ConsoleWarningSink = std::function<void(std::string_view line)>;
ConsoleWarningSink SetConsoleWarningSink(ConsoleWarningSink sink);
// Forgets the warnings said so far, so that each is said again (a test that
// checks a warning's text, whatever ran before it in the process).
void ForgetConsoleWarnings();

// On until turned off.
void ShowConsoleDetails(bool shown) noexcept;
bool ConsoleDetailsShown() noexcept;

} // namespace Veltor
