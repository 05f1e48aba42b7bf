/*
 * Parses all text during construction; afterwards the sections are only read. Both constructors
 * feed Read, which keeps a current section and lets Header find or create it by its lower-case
 * name. The name as first written is kept in the section itself.
 */
#include "Veltor.Mods.Common/Migration/IniFile.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamLines.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

IniFile::IniFile(std::unique_ptr<Stream> stream) {
    // Its destructor runs before the stream parameter is destroyed, also when Read throws.
    struct Closer {
        Stream* stream;
        ~Closer() {
            if (stream != nullptr) stream->Close();
        }
    } closer{stream.get()};
    if (stream != nullptr) Read(*stream);
}

IniFile::IniFile(const std::vector<Stream*>& streams) {
    for (Stream* stream : streams)
        if (stream != nullptr) Read(*stream);
}

IniSection* IniFile::Header(std::string_view line) {
    // Text after the bracket is ignored, but blanks inside the brackets remain part of the name.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return nullptr;
    const std::string name(line.substr(1, close - 1));
    std::string folded = ToLowerInvariant(name);
    if (IniSection* existing = sections_.Find(folded)) return existing;
    return &sections_.Add(std::move(folded), IniSection(name));
}

void IniFile::Read(Stream& stream) {
    IniSection* section = nullptr;
    StreamLines lines(stream);
    for (const LineView& view : lines) {
        const std::string_view line = view.Text();
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // A header without a closing bracket sets this to null, so the lines below it are
            // dropped instead of joining the section before.
            section = Header(line);
            continue;
        }
        if (section == nullptr) continue;
        // "Speed = 5 ; fast" is cut to "Speed = 5" and gives key "Speed" and value "5".
        const std::string_view text = TrimBlanks(line.substr(0, line.find(';')));
        if (text.empty()) continue;
        const std::size_t equals = text.find('=');
        std::string key(TrimBlanks(text.substr(0, equals)));
        // A line without '=' becomes a key with an empty value.
        std::string value(equals == std::string_view::npos ? std::string_view() : TrimBlanks(text.substr(equals + 1)));
        // The test keeps the first value and is needed because Add throws on a repeated key.
        if (!section->Contains(key)) section->Add(std::move(key), std::move(value));
    }
}

IniSection IniFile::GetSection(std::string_view name, bool allowMissing) const {
    // The caller gets a copy, so changing it leaves the file's section as it was.
    if (const IniSection* section = sections_.Find(ToLowerInvariant(name))) return *section;
    if (!allowMissing) throw InvalidOperationError(fmt::format("The INI text has no section [{}].", name));
    return IniSection(std::string(name));
}

// The pointers refer into this object and must not outlive it.
std::vector<const IniSection*> IniFile::Sections() const {
    std::vector<const IniSection*> all;
    all.reserve(sections_.Count());
    for (const auto& entry : sections_) all.push_back(&entry.second);
    return all;
}

} // namespace Veltor::Common
