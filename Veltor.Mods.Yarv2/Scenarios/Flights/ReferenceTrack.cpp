/*
 * Reads a reference track from disk and turns it into samples, stopping with an exception at the
 * first thing that does not fit. Load reads the whole file into memory and gives the text to
 * Parse, which strips the byte-order mark, checks the header and takes one line at a time. Each
 * line is split into fields before its numbers are read. Line ends are found before quotes are
 * looked at, so a quoted field cannot run over two lines.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ReferenceTrack.h"

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/FlightTypes.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackRowError.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor::Yarv2 {
namespace {

// Owns one file descriptor and closes it when the scope ends, also when one of the checks in
// ReadWholeFile throws. Copying is deleted because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return fd_; }

private:
    int fd_;
};

std::string ReadWholeFile(const std::string& path) {
    // Non-blocking so that a pipe planted at the path cannot hold the
    // runner up before the regular-file check refuses it.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) throw IoError(fmt::format("The reference track {} cannot be opened.", path), errno);
    // The checks use fstat on the open descriptor, not the path, so they describe the very file
    // that is then read, even if the path is replaced meanwhile.
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        throw IoError(fmt::format("The reference track {} cannot be examined.", path), errno);
    if (!S_ISREG(status.st_mode))
        throw InvalidDataError(fmt::format("The reference track {} is not a regular file.", path));
    if (static_cast<uint64_t>(status.st_size) > ReferenceTrack::MaxFileBytes)
        throw InvalidDataError(
            fmt::format("The reference track {} is larger than {} bytes.", path, ReferenceTrack::MaxFileBytes));
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            // A signal can interrupt the read before any data arrives; that is no failure, so the
            // read is tried again. A count of 0 is the end of the file.
            if (errno == EINTR) continue;
            throw IoError(fmt::format("The reference track {} cannot be read.", path), errno);
        }
        if (count == 0) break;
        text.append(buffer, static_cast<size_t>(count));
        // The file may grow while it is read.
        if (text.size() > ReferenceTrack::MaxFileBytes)
            throw InvalidDataError(
                fmt::format("The reference track {} is larger than {} bytes.", path, ReferenceTrack::MaxFileBytes));
    }
    return text;
}

// Returns a view into the same text, moved past the three mark bytes when they are there. Left in
// place, they would make the header comparison fail.
std::string_view StripByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) return text.substr(3);
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        throw InvalidDataError("The reference track is UTF-16; it must be UTF-8.");
    return text;
}

// Splits at "\n", "\r\n" and a lone "\r", as text readers do; the last line
// is only there when it has characters.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        if (position_ >= text_.size()) return false;
        size_t end = position_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        line = text_.substr(position_, end - position_);
        // The length is taken without the line ending, and a line of exactly MaxLineBytes is
        // accepted.
        if (line.size() > ReferenceTrack::MaxLineBytes)
            throw InvalidDataError(
                fmt::format("A line of the reference track is longer than {} bytes.", ReferenceTrack::MaxLineBytes));
        position_ = end;
        if (position_ < text_.size()) {
            const bool carriageReturn = text_[position_] == '\r';
            ++position_;
            // Takes "\r\n" as one line end: for "a\r\nb" the position goes from 1 to 3 and the
            // next line is "b". Without this step an empty line would appear between them.
            if (carriageReturn && position_ < text_.size() && text_[position_] == '\n') ++position_;
        }
        return true;
    }

private:
    std::string_view text_;
    size_t position_ = 0;
};

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

std::vector<TrackSample> ReferenceTrack::Load(const std::string& path) {
    if (path.empty()) throw ArgumentError("The reference track needs a path.", "path");
    // The temporary string lives until Parse has returned, so the views Parse takes into it stay
    // valid throughout.
    return Parse(ReadWholeFile(path));
}

std::vector<TrackSample> ReferenceTrack::Parse(std::string_view text) {
    LineReader lines(StripByteOrderMark(text));
    std::string_view line;
    // The header must match exactly, with no trimming. An empty text fails here too, as there is
    // no first line.
    if (!lines.Next(line) || line != Header)
        throw InvalidDataError(fmt::format("The reference track does not start with the header \"{}\".", Header));
    std::vector<TrackSample> samples;
    while (lines.Next(line)) {
        if (line.empty()) continue;
        // The header is row 1, so the first sample is row 2. Blank lines are skipped and not
        // counted in this number.
        const auto row = static_cast<int32_t>(samples.size() + 2);
        const std::vector<std::string> fields = SplitCsvLine(line);
        // The field count is checked before the rest, which makes the indexes up to 9 below valid.
        if (fields.size() != FieldCount || fields[0] != FlightTypes::SingleTypeB)
            throw TrackRowError(fmt::format("Row {} of the reference track needs {} fields starting with {}.", row,
                                            FieldCount, FlightTypes::SingleTypeB),
                                row);
        const int32_t index = ParseIntField(fields[1], "index", row);
        // Called only for its check; the value is dropped.
        ParseIntField(fields[2], "tick", row);
        // The index must equal the number of samples already read: after three samples the next
        // row must say 3. A gap, a repeated row or a changed order is refused here.
        if (index != static_cast<int32_t>(samples.size()))
            throw TrackRowError(
                fmt::format("Row {} of the reference track has index {}, not {}.", row, index, samples.size()), row);
        const Int3Position position(ParseIntField(fields[3], "x", row), ParseIntField(fields[4], "y", row),
                                    ParseIntField(fields[5], "z", row));
        // The angle goes through TurnAngle so that the sample gets the normalised value, not the
        // number as written.
        const TurnAngle second(ParseIntField(fields[6], "second", row));
        const TurnAngle third(ParseIntField(fields[7], "third", row));
        samples.emplace_back(position, second.Angle(), third.Angle(), fields[8], fields[9]);
    }
    return samples;
}

int32_t ReferenceTrack::ParseIntField(std::string_view text, std::string_view column, int32_t row) {
    std::string_view digits = Trim(text);
    // One sign at most: from_chars takes '-' but not '+'.
    if (digits.starts_with('+') && !digits.substr(1).starts_with('-')) digits.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing characters: "12a" stops at the "a". A number too large for
    // int32, such as 2147483648, comes back as an error, and so does "+-5", whose plus sign was
    // left in place above.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw TrackRowError(fmt::format("The column {} of row {} is not a whole number.", column, row), row);
    return value;
}

// Walks the line once, with inQuotes telling whether a comma separates or belongs to the text. The
// input "a, b",c gives the two fields a, b and c; the outer quotes are dropped.
std::vector<std::string> ReferenceTrack::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ',' && !inQuotes) {
            fields.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is cleared before the next field
            // is collected.
            field.clear();
        } else if (c == '"') {
            // Inside quotes a doubled quote adds one quote and skips the second; a single one
            // closes the group. So "say ""hi""" gives say "hi".
            if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else {
            field.push_back(c);
        }
    }
    if (inQuotes) throw InvalidDataError("A line of the reference track ends inside quotes.");
    // The last field has no comma after it and is added here. A line ending in a comma therefore
    // gets an empty last field.
    fields.push_back(std::move(field));
    return fields;
}

} // namespace Veltor::Yarv2
