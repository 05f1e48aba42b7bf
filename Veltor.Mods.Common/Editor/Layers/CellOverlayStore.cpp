/*
 * Maps a layer's saved state to a file path and to JSON and back. StatePath builds the path from
 * checked parts, Write serialises through ToJson and replaces the file atomically, and ReadText
 * followed by FromJson restores the state. Nothing is kept between calls, and problems are
 * reported by exceptions, which the layer logs when loading. Whether a type has a colour or a cell
 * lies on the map is left to the layer, since neither is known here.
 */
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayStore.h"

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <limits>
#include <optional>

namespace Veltor::Common {

namespace {

using Json = nlohmann::json;

// PackedCell keeps 12 signed bits per coordinate.
constexpr int64_t MinCoordinate = -2048;
constexpr int64_t MaxCoordinate = 2047;

// Refuses an empty part, the two dot names and anything with a separator, because each could
// change which folder the joined path names. The explicit length 3 keeps the null character in the
// search set; without it the literal would end before it.
void CheckComponent(std::string_view part, std::string_view what) {
    const bool plain = !part.empty() && part != "." && part != ".." &&
                       part.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain)
        throw ArgumentError(fmt::format("The {} \"{}\" is not a plain folder or file name.", what, part),
                            std::string(what));
}

// A package called maps/arena gives arena. A name ending in a separator gives an empty part, which
// CheckComponent then refuses.
std::string_view LastPart(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The value of an integer number that fits 64 bits, else none.
std::optional<int64_t> AsInteger(const Json& value) {
    // The library also reports unsigned numbers as integers, so this case comes first; otherwise a
    // value above the signed 64-bit maximum would be converted to a wrong number.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

// A missing key keeps the fallback, but a key with a wrong value fails the whole load: 2.0 is
// refused because it is stored as a floating-point number.
int32_t ReadInt(const Json& object, const char* key, int32_t fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::optional<int64_t> value = AsInteger(*it);
    if (!value.has_value() || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max())
        throw FormatError(fmt::format("\"{}\" is not a 32-bit integer.", key));
    return static_cast<int32_t>(*value);
}

int32_t ParseType(const std::string& key) {
    int32_t type = 0;
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(key.data(), end, type);
    // Parsing stops at the first character that doesn't fit, so the end is compared too: 12a would
    // otherwise pass as 12. A negative number passes here and is dropped by RestoreAll.
    if (key.empty() || ec != std::errc() || ptr != end)
        throw FormatError(fmt::format("Marker type \"{}\" is not a number.", key));
    return type;
}

} // namespace

std::filesystem::path CellOverlayStore::StatePath(std::string_view platformDirectory, std::string_view contentId,
                                                  std::string_view contentVersion, std::string_view packageName) {
    if (platformDirectory.empty()) throw ArgumentError("No platform directory is given.", "platformDirectory");
    CheckComponent(contentId, "contentId");
    CheckComponent(contentVersion, "contentVersion");
    const std::string_view file = LastPart(packageName);
    CheckComponent(file, "packageName");
    const std::filesystem::path root = std::filesystem::path(platformDirectory).lexically_normal();
    std::filesystem::path path =
        root / EditorFolder / contentId / contentVersion / MarkerFolder / (std::string(file) + std::string(FileSuffix));
    path = path.lexically_normal();
    // Each part was checked above; this guards the join itself.
    const std::filesystem::path relative = path.lexically_relative(root);
    // A relative path starting with two dots points above the root, and an empty one means that no
    // relation could be formed.
    if (relative.empty() || *relative.begin() == "..")
        throw ArgumentError(fmt::format("The marker file {} leaves {}.", path.string(), root.string()), "packageName");
    return path;
}

std::string CellOverlayStore::ReadText(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw Error(fmt::format("Cannot read {}: {}", path.string(), error.message()));
    // The limit is tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > MaxFileSize)
        throw Error(fmt::format("{} is larger than {} bytes ({}).", path.string(), MaxFileSize, size));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(fmt::format("Cannot open {}.", path.string()));
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The file may have become shorter since its size was taken; the text is cut to what was
    // really read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

void CellOverlayStore::Write(const std::filesystem::path& path, const CellOverlaySaveState& state) {
    // On the first save the content's folders don't exist yet, and the file can't be written
    // without them.
    std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path, ToJson(state));
}

std::string CellOverlayStore::ToJson(const CellOverlaySaveState& state) {
    Json tiles = Json::object();
    for (const auto& [type, cells] : state.Tiles) {
        Json list = Json::array();
        for (PackedCell cell : cells) list.push_back(Json::array({cell.X(), cell.Y()}));
        // JSON keys are text, and this library sorts them as text, so type 10 comes before type 2
        // in the file whatever the order in Tiles.
        tiles[std::to_string(type)] = std::move(list);
    }
    Json root = Json::object();
    root["Tiles"] = std::move(tiles);
    root["MirrorMode"] = state.MirrorMode;
    root["SideCount"] = state.SideCount;
    root["AxisAngle"] = state.AxisAngle;
    root["Alpha"] = state.Alpha;
    return root.dump(1);
}

CellOverlaySaveState CellOverlayStore::FromJson(std::string_view text) {
    if (text.size() > MaxFileSize) throw FormatError("The marker state is too large.");
    // With exceptions switched off, a syntax error gives a discarded value, which is turned into
    // the FormatError that ApplySavedText catches.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) throw FormatError("The marker state is not JSON.");
    if (!root.is_object()) throw FormatError("The marker state is not a JSON object.");
    CellOverlaySaveState state;
    state.MirrorMode = ReadInt(root, "MirrorMode", state.MirrorMode);
    state.SideCount = ReadInt(root, "SideCount", state.SideCount);
    state.AxisAngle = ReadInt(root, "AxisAngle", state.AxisAngle);
    state.Alpha = ReadInt(root, "Alpha", state.Alpha);
    const auto tiles = root.find("Tiles");
    if (tiles == root.end()) return state;
    if (!tiles->is_object()) throw FormatError("\"Tiles\" is not an object.");
    for (const auto& [key, list] : tiles->items()) {
        const int32_t type = ParseType(key);
        if (!list.is_array()) throw FormatError(fmt::format("The cells of type {} are not a list.", type));
        std::vector<PackedCell> cells;
        for (const Json& cell : list) {
            const bool pair =
                cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() && cell[1].is_number_integer();
            // A malformed entry rejects the whole state, unlike a well-formed pair that is merely
            // out of range: [2047, 5] is kept, [2048, 5] is skipped, and [1.5, 5] throws.
            if (!pair) throw FormatError(fmt::format("A cell of type {} is not a pair of integers.", type));
            const std::optional<int64_t> x = AsInteger(cell[0]);
            const std::optional<int64_t> y = AsInteger(cell[1]);
            // Beyond what a cell can hold is far outside any map: dropped like
            // every other cell off the map.
            const auto inRange = [](const std::optional<int64_t>& v) {
                return v.has_value() && *v >= MinCoordinate && *v <= MaxCoordinate;
            };
            if (!inRange(x) || !inRange(y)) continue;
            cells.emplace_back(static_cast<int32_t>(*x), static_cast<int32_t>(*y), 0);
        }
        // Differently written keys can mean the same number: 1 and 01 both parse to type 1.
        if (state.Tiles.Contains(type)) throw FormatError(fmt::format("Marker type {} is listed twice.", type));
        state.Tiles.Add(type, std::move(cells));
    }
    return state;
}

} // namespace Veltor::Common
