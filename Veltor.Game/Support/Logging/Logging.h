#pragma once

// The engine's logging entry points. Callers format their line themselves and
// name a channel; the process-wide sink decides where it goes: by default
// the process's LogChannels, which only queue the line and write it to the
// channel's file on their own thread. Every entry point may be called from
// any thread.

#include <exception>
#include <memory>
#include <string_view>

namespace Veltor {

class LogSink;

// Hands one finished line to the installed sink. NullReferenceError when no
// sink is installed (there is no fallback).
void WriteLogLine(std::string_view channel, std::string_view line);

// Logs an error as "<kind>: <message>", the kind being the error's class name.
void WriteLogError(std::string_view channel, const std::exception& error);

// Gives a channel its log file where the installed sink keeps files (the
// log channels: LogChannels::AddChannel, whose errors pass on); nothing for
// other sinks. NullReferenceError when no sink is installed.
void RegisterLogChannel(std::string_view name, std::string_view fileName, bool timestamped);

// Finishes the installed sink (writes out what it still holds: for the log
// channels, everything queued, then their writer stops); nothing when no
// sink is installed.
void ShutdownLogging();

// Installs a sink for the whole process and returns the one it replaces.
// Lines logged after the call go to the new sink; the replaced one may stay
// alive (without receiving lines) until every thread that used it logs
// again or ends.
// Until the first call the process's LogChannels serve as the sink.
std::shared_ptr<LogSink> InstallLogSink(std::shared_ptr<LogSink> sink);

// The installed sink (may be null after InstallLogSink(nullptr)).
std::shared_ptr<LogSink> CurrentLogSink();

} // namespace Veltor
