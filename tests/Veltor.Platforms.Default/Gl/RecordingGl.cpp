/*
 * Swaps each slot of the GL function table for a generated function that logs its call and then
 * forwards it to the table saved at construction. The generated functions are plain function
 * pointers without state, so they find their recorder through one file-level pointer. Appending to
 * the log and copying it both take the mutex, and the text queries format from such a copy.
 * Destroying the recorder restores the table and the extension query before it clears the pointer.
 */
#include "RecordingGl.h"

#include <fmt/format.h>

#include <type_traits>

namespace Veltor::Platforms::Testing {

namespace {

RecordingGl* active = nullptr;

// The branch is chosen at compile time from the exact type. GL text is tested before pointers in
// general because it is a pointer too and would otherwise show as "ptr". GLboolean goes through
// int so that it prints as a number, 1 rather than a character.
template <class T>
std::string FormatArg(T value) {
    if constexpr (std::is_same_v<T, const GLchar*>) {
        return value == nullptr ? "null" : std::string(value);
    } else if constexpr (std::is_pointer_v<T>) {
        return value == nullptr ? "null" : "ptr";
    } else if constexpr (std::is_same_v<T, GLboolean>) {
        return fmt::format("{}", static_cast<int>(value));
    } else {
        return fmt::format("{}", value);
    }
}

template <auto Slot, class F>
struct Thunk;

// The slot is part of the type, so two entry points with the same signature still get their own
// Name and their own Call.
template <auto Slot, class R, class... A>
struct Thunk<Slot, R(GL_APIENTRYP)(A...)> {
    inline static const char* Name = "";

    static R Call(A... args) {
        RecordingGl& recorder = RecordingGl::Active();
        recorder.Record(Name, {FormatArg(args)...});
        auto previous = recorder.Previous().*Slot;
        if (previous != nullptr) return previous(args...);
        if constexpr (std::is_same_v<decltype(Slot), decltype(&GlFunctions::glGetString)>) {
            return reinterpret_cast<const GLubyte*>(recorder.ScriptedString(args...));
        } else if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }
};

bool ScriptedExtensionSupported(const char* name);

} // namespace

std::string GlCall::Text() const { return fmt::format("{}({})", Name, fmt::join(Args, ", ")); }

// The initialisers copy the old table before the body overwrites it. Copied any later, previous_
// would hold the recording functions and each call would forward to itself.
RecordingGl::RecordingGl() : previous_(GlEntryPoints::Gl), previousExtensions_(GlEntryPoints::ExtensionSupported) {
    active = this;
#define VELTOR_GL_RECORD(name, type, desktopOnly)                                                                      \
    Thunk<&GlFunctions::name, type>::Name = #name;                                                                     \
    GlEntryPoints::Gl.name = &Thunk<&GlFunctions::name, type>::Call;
    VELTOR_GL_ENTRY_POINTS(VELTOR_GL_RECORD)
#undef VELTOR_GL_RECORD
}

RecordingGl::~RecordingGl() {
    GlEntryPoints::Gl = previous_;
    GlEntryPoints::ExtensionSupported = previousExtensions_;
    active = nullptr;
}

void RecordingGl::ScriptExtensions(std::set<std::string> extensions) {
    extensions_ = std::move(extensions);
    GlEntryPoints::ExtensionSupported = &ScriptedExtensionSupported;
}

std::vector<GlCall> RecordingGl::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> RecordingGl::CallsTo(std::string_view name) const {
    std::vector<std::string> texts;
    for (const GlCall& call : Calls())
        if (call.Name == name) texts.push_back(call.Text());
    return texts;
}

std::vector<std::string> RecordingGl::CallTexts() const {
    std::vector<std::string> texts;
    for (const GlCall& call : Calls()) texts.push_back(call.Text());
    return texts;
}

void RecordingGl::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

RecordingGl& RecordingGl::Active() { return *active; }

void RecordingGl::Record(const char* name, std::vector<std::string> args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({name, std::move(args)});
}

// The pointer leads into Strings, so it lasts only until that entry is changed or removed. A name
// without an entry gives null.
const char* RecordingGl::ScriptedString(GLenum name) {
    auto found = Strings.find(name);
    return found == Strings.end() ? nullptr : found->second.c_str();
}

namespace {

bool ScriptedExtensionSupported(const char* name) {
    // Reached only while a recorder scripts the extensions.
    return RecordingGl::Active().HasExtension(name);
}

} // namespace

} // namespace Veltor::Platforms::Testing
