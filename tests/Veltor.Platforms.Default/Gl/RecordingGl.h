#pragma once

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Platforms::Testing {

// One call made through the GL table: "glBlendFunc(1, 771)". Pointers show
// as "ptr" or "null", GL text arguments as the text.
struct GlCall {
    std::string Name;
    std::vector<std::string> Args;
    std::string Text() const;
};

// Puts a recording function in every slot of GlEntryPoints::Gl while it
// lives, and the previous table back afterwards. Each call is recorded, then
// passed on to the slot that was there before (a real context's function);
// a slot that was null answers from the script instead: glGetString from
// Strings, everything else zero, out-parameters untouched. One at a time.
class RecordingGl {
public:
    RecordingGl();
    ~RecordingGl();
    RecordingGl(const RecordingGl&) = delete;
    RecordingGl& operator=(const RecordingGl&) = delete;

    // The extension query answers from this set until the recorder goes.
    void ScriptExtensions(std::set<std::string> extensions);

    std::vector<GlCall> Calls() const;
    // The calls of one entry point, as text.
    std::vector<std::string> CallsTo(std::string_view name) const;
    // Every call as text, in order.
    std::vector<std::string> CallTexts() const;
    void Clear();

    // glGetString answers (without a real context).
    std::map<GLenum, std::string> Strings;

    // For the recording functions.
    static RecordingGl& Active();
    const GlFunctions& Previous() const { return previous_; }
    void Record(const char* name, std::vector<std::string> args);
    const char* ScriptedString(GLenum name);
    bool HasExtension(std::string_view name) const { return extensions_.count(std::string(name)) != 0; }

private:
    GlFunctions previous_;
    GlEntryPoints::ExtensionQuery previousExtensions_;
    std::set<std::string> extensions_;
    mutable std::mutex mutex_;
    std::vector<GlCall> calls_;
};

} // namespace Veltor::Platforms::Testing
