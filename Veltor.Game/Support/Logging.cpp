#include "Veltor.Game/Support/Logging.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/LogSink.h"
#include "Veltor.Game/Support/StderrLogSink.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

namespace Veltor {

namespace {

// Created on first use, so logging works from static initialisers too.
std::atomic<std::shared_ptr<LogSink>>& SinkSlot() {
    static std::atomic<std::shared_ptr<LogSink>> slot{std::make_shared<StderrLogSink>()};
    return slot;
}

std::shared_ptr<LogSink> RequireSink() {
    std::shared_ptr<LogSink> sink = SinkSlot().load();
    if (!sink) throw NullReferenceError("No log sink is installed.");
    return sink;
}

// The class name of an error without its namespaces ("InvalidOperationError").
std::string ErrorKindName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace

void WriteLogLine(std::string_view channel, std::string_view line) { RequireSink()->Write(channel, line); }

void WriteLogError(std::string_view channel, const std::exception& error) {
    std::string line = fmt::format("{}: {}", ErrorKindName(error), error.what());
    RequireSink()->Write(channel, line);
}

void ShutdownLogging() {
    // Shutdown paths must not fail: with no sink there is nothing to finish.
    if (std::shared_ptr<LogSink> sink = SinkSlot().load()) sink->Finish();
}

std::shared_ptr<LogSink> InstallLogSink(std::shared_ptr<LogSink> sink) { return SinkSlot().exchange(std::move(sink)); }

std::shared_ptr<LogSink> CurrentLogSink() { return SinkSlot().load(); }

} // namespace Veltor
