/*
 * Answers, for a benchmark group and the name of the reference it was timed against, what that
 * reference is and how to read the comparison. A fixed table holds one row per group, or one per
 * group and reference where a group is compared with several things. For filters the rows by
 * GroupMatches and by reference and keeps the most specific one left; KindText turns a row's kind
 * into words. The rows are constant once built, so lookups share no changing state and the
 * pointers handed out stay good for the rest of the program.
 */
#include "NamedReference.h"

#include <vector>

namespace VeltorBench {

namespace {

using Kind = NamedReference::Kind;
// The reference does the same job in another way, often with a well-known library or the obvious
// simple method, as in BinnedRectIndex against an R-tree or AirRepulsion against a walk over every
// pair. It is a solution that could really be used instead, so the two times compare rivals and
// either may win.
constexpr Kind Alternative = Kind::Alternative;
// The reference is the same work with the stored results left out: for FittedLabels each text is
// cut again on every draw, for ConnectedBody every piece's mask is computed again. The gap between
// the two times is what the cache saves, and a cache that saves nothing shows up as equal times.
constexpr Kind Uncached = Kind::Uncached;
// The reference does the bare work with as little as possible around it, such as the memcpy of the
// rows for CellSpriteLayer or the parse alone for RulesDescriptors. Being slower than a floor is
// expected; the distance to it shows the cost of what the measured code adds. Marking a full rival
// as Floor, or a bare loop as Alternative, would make the comparison read the wrong way round.
constexpr Kind Floor = Kind::Floor;

// The table is a static local rather than a global, so it is built on the first call, once even if
// several threads call together, and a call made while other files' globals are still being set up
// finds it complete.
const std::vector<NamedReference>& Table() {
    // A row gives the group, the reference, the kind and a text saying what was timed. An empty
    // reference, written {}, fits any reference name; a filled one fits that name alone. A group
    // with several references needs a row for each: ZipEntry has libzip as an alternative and zlib
    // as a floor, so the kind can differ inside one group. Where a group is split by a dot, as
    // with CellMap.Boxes and CellMap.Queries, there is no row for the bare CellMap, and a group
    // CellMap.Other would find nothing.
    static const std::vector<NamedReference> table = {
        {"ActorPaletteSearch", {}, Alternative, "a plain filter, every matching row built eagerly from the template"},
        {"AiBuildSite", {}, Floor, "a plain scan of every map cell in the same order"},
        {"AiCandidateFilter", {}, Floor, "Boost.Graph's connected components labelled once"},
        {"AiGathererManager", {}, Alternative, "Boost's astar_search over the same grid, costs and danger"},
        {"AiSquadManager", {}, Alternative, "the naive schedule that ticks every squad every tick"},
        {"AirRepulsion", {}, Alternative, "a walk over every pair with the same tests"},
        {"AutoTargetScan", {}, Alternative, "a walk over every entity with the same rules"},
        {"BallisticShells", {}, Floor, "a plain loop of the same arc interpolation and ring pushes"},
        {"BinnedRectIndex", {}, Alternative, "Boost.Geometry's R-tree"},
        {"BlockGraph", {}, Alternative, "the components of the whole grid computed again"},
        {"BuildIdentity", {}, Floor, "one SHA-256 of the same bytes in memory"},
        {"ButtonFrame", {}, Floor, "the same panels and texts drawn at places worked out beforehand"},
        {"Cabinet", {}, Alternative, "zlib's raw inflate of the same blocks"},
        {"CellBand", {}, Alternative, "a loop testing every map cell with the same inequality"},
        {"CellMap.Boxes", {}, Alternative, "a scan of every entity"},
        {"CellMap.Queries", {}, Alternative, "a std::unordered_multimap of (cell, entry)"},
        {"CellMap.RemoveAdd", {}, Alternative, "a std::unordered_multimap of (cell, entry)"},
        {"CellMap.TriggerTicks", {}, Alternative, "a scan of every entity for every trigger"},
        {"CellSpriteLayer", {}, Floor, "memcpy of the same rows, the floor of any upload"},
        {"CellValueGrid", {}, Floor, "a plain std::vector indexed the same way"},
        {"CellsByDistance", {}, Alternative, "std::stable_sort of (distance, index) pairs"},
        {"ChargeTimers", {}, Floor, "the same decrements over a flat array of timers"},
        {"ChatLineFitting", {}, Floor, "one pass over each line's prefix sums of the same advances"},
        {"ChatPanelRows", {}, Alternative, "the same rows cloned, laid out and appended to a plain scroll area"},
        {"CombatDebugDisplay", {}, Floor, "the same draw calls, recorded beforehand, in a plain loop"},
        {"CommandBar", {}, Alternative, "a plain loop over the selection computing the flags every frame"},
        {"CommandLzBlock", "lzo1x", Alternative, "liblzo2's LZO1X decoder"},
        {"CommandLzBlock", "memcpy", Floor, "memcpy of the output"},
        {"CommandLzPack", "lzo1x", Alternative, "liblzo2's LZO1X decoder"},
        {"CommandLzPack", "memcpy", Floor, "memcpy of the output"},
        {"CommandRecords", {}, Alternative, "nlohmann-json's MessagePack round trip"},
        {"ComponentLookup", {}, Alternative, "a sorted std::vector searched with std::lower_bound"},
        {"ConditionalFlags.Churn", {}, Uncached, "every condition of the entity evaluated again on each change"},
        {"ConditionalFlags.TimedGrants", {}, Alternative, "a std::multimap keyed by expiry"},
        {"ConnectedBody", {}, Uncached, "every piece's mask computed again (no marks)"},
        {"ConnectedResource", {}, Uncached, "every cell's body and edge mask computed again (no marks)"},
        {"CorridorCells", {}, Floor, "a plain double-precision loop over the same rectangles"},
        {"DataTreeParse", {}, Alternative, "libyaml's document loader"},
        {"DecorationHost", {}, Floor, "the same renderables built eagerly into a vector"},
        {"DownloadPanelProgress", {}, Floor, "the package download task alone, its reports dropped"},
        {"DrawText.Cached", {}, Alternative, "FreeType loading and rendering every character anew"},
        {"EditorClipboard", {}, Floor, "the tile, height and resource layers copied cell by cell"},
        {"EditorFloodFill", {}, Alternative, "a plain breadth-first fill of the tile grid"},
        {"EntityReplacement", {}, Floor, "each entity destroyed and the other kind made in a plain task"},
        {"ExitOverlay", {}, Floor, "the same items built straight into a list"},
        {"ExtractionProgressLines", {}, Floor, "fmt::format of the same text"},
        {"FadingPathMarkers", {}, Floor, "a vector filled with the same items in a plain loop"},
        {"FallingParticles", {}, Floor, "the same particle steps over a plain array"},
        {"FindArea", {}, Alternative, "a Boost.Geometry R-tree over the unit centres"},
        {"FittedLabels", {}, Uncached, "each text cut again on every draw"},
        {"FlagGranters", {}, Floor, "the same tests and flags on plain structs"},
        {"FlagSet", {}, Alternative, "boost::dynamic_bitset"},
        {"FootprintPlacement", {}, Alternative, "every candidate tested against every placed footprint"},
        {"FuzzyDecision", {}, Floor, "the bare inference engine on ratings worked out beforehand"},
        {"GatherCellSearch", {}, Floor, "the same search with no custom cost"},
        {"GroundCurvedMoves", {}, Floor, "points moved along the same segments by interpolation"},
        {"GroundMoveTick", {}, Alternative, "the same units in plain arrays with a plain A*"},
        {"GroundShadow", {}, Floor, "the same copies made in a plain loop over the draw items"},
        {"GuidedMissiles", {}, Floor, "straight-line pursuit with the same turn limits and steps"},
        {"HealthApplyDamage", {}, Floor, "an int64 multiply-divide and four direct calls"},
        {"HiddenUnlessVisibleFilter", {}, Floor, "the viewer's visibility asked in a plain loop"},
        {"HitShapeDistance", {}, Alternative, "Boost.Geometry's distances in doubles"},
        {"HostFanOut", {}, Floor, "a bare Boost.Asio relay that only forwards the packets"},
        {"HotkeyList", {}, Alternative, "a plain filter and sort, every row built eagerly from the templates"},
        {"IconGridRebuild", {}, Floor, "the same icon records laid out from lists gathered beforehand"},
        {"ImpactRecorder", {}, Floor, "a vector behind a mutex, no ids and no tracing"},
        {"Implode", {}, Alternative, "zlib inflating the same data deflated"},
        {"InputPump", {}, Floor, "the same events drained with SDL_PollEvent alone"},
        {"InstallCopy", {}, Alternative, "std::filesystem::copy_file"},
        {"InstallZip", {}, Alternative, "minizip extracting the same zip"},
        {"IntegerSqrt64", {}, Alternative, "std::sqrt corrected to the exact floor"},
        {"InterfaceCast", {}, Alternative, "dynamic_cast"},
        {"IpCountryLookup", {}, Alternative, "std::upper_bound over the same ranges"},
        {"IsoMapLzoChunks", {}, Alternative, "liblzo2's checked decoder on the same chunks"},
        {"IsoTile", {}, Floor, "memcpy of the planes"},
        {"IsoTileExtra", {}, Floor, "memcpy of the planes"},
        {"LayoutRecompute", {}, Floor, "the same compiled formulas evaluated in a plain loop"},
        {"LazyShuffle", {}, Alternative, "an in-place swap loop over a copy with the same draws"},
        {"LegacyArchiveNames", {}, Floor, "zlib's crc32 alone over the names"},
        {"LegacyAudioChunks", {}, Floor, "the bare decoder over the same chunks"},
        {"LevelHeap", {}, Alternative, "std::priority_queue"},
        {"LobbyFrame", {}, Floor, "as many constant delegates"},
        {"LobbySlotRefresh", {}, Uncached, "the list cleared and every row built anew"},
        {"LobbySlotRefreshChanged", {}, Uncached, "the list cleared and every row built anew"},
        {"MapBinary", {}, Floor, "plain fread and fwrite of the same bytes"},
        {"MapChooserSearch", {}, Alternative, "a plain filter and sort, every listed row built eagerly"},
        {"MapEntityRegistry", {}, Alternative, "a walk over all the records"},
        {"MassMoveOrder",
         {},
         Alternative,
         "every unit's path searched by a plain A* in the order's tick, then the units in plain arrays"},
        {"MediaFileList",
         {},
         Alternative,
         "rows of the name lists made beforehand, each keystroke a hash-set kind test and a folded search"},
        {"MinimapFrame", {}, Floor, "memcpy of the same sheet"},
        {"ModelMatrix.Invert", {}, Alternative, "Gauss-Jordan elimination with partial pivoting"},
        {"ModelMatrix.Multiply", {}, Alternative, "a plain triple loop"},
        {"ModelRenderJob", {}, Floor, "the same matrix products in one plain loop"},
        {"MountedEmitter", {}, Uncached, "every point computed anew on each call"},
        {"MtRandom", {}, Alternative, "std::mt19937"},
        {"NamedEntityTracker", {}, Alternative, "a scan of every entity each tick"},
        {"NinePartPanels", {}, Floor, "the sprites drawn at positions worked out beforehand"},
        {"OffsetLayerEntryCost", {}, Floor, "reads of plain arrays holding the same answers"},
        {"OffsetLayerHeights", {}, Alternative, "a plain summed-area table"},
        {"OffsetLayerTerrainIndex", {}, Floor, "reads of plain arrays holding the same answers"},
        {"OverlayItems", {}, Floor, "the same draw calls, recorded beforehand, in a plain loop"},
        {"PackageDownload", {}, Alternative, "a plain libcurl transfer to a file"},
        {"PaletteRotation", {}, Alternative, "std::rotate of the same runs"},
        {"PaletteStripFrame", {}, Floor, "the same icon lists from sprites and texts looked up beforehand"},
        {"PathFinder", {}, Floor, "the block graph's queries called directly"},
        {"PathGraphOverlay", {}, Floor, "a vector filled with the same items in a plain loop"},
        {"PathSearch", {}, Alternative, "Boost's astar_search"},
        {"PercentModifiers", {}, Alternative, "an int64 multiply-divide loop, truncating at every step"},
        {"PercentModifiersDecimal", {}, Alternative, "a 50-digit decimal type"},
        {"PerfStatsScopeDisabled", {}, Floor, "two clock reads and a map insert by hand"},
        {"PerfStatsScopeEnabled", {}, Floor, "two clock reads and a map insert by hand"},
        {"PerformanceOverlayText", {}, Floor, "one fmt::format of the same values"},
        {"PngDecode", "libpng", Alternative, "libpng"},
        {"PngDecode", "libspng", Alternative, "libspng"},
        {"PngSheet", {}, Alternative, "libspng decoding and copying the same rows"},
        {"PrerequisiteUpdate", {}, Alternative, "the names counted in a std::unordered_map"},
        {"PreviewCardsTick", {}, Uncached, "the same cards laid out again every tick"},
        {"ProductionQueueTicks", {}, Floor, "the same payment arithmetic over flat arrays"},
        {"ProductionTooltip", {}, Uncached, "the same pass laying the tooltip out again"},
        {"RangeCoverageComponent", {}, Uncached, "every entity refreshed every tick (no move check)"},
        {"RenderThread.Frames8192", {}, Alternative, "the GL device used directly"},
        {"RenderThread.PostedNoOps", {}, Alternative, "boost::lockfree::spsc_queue drained by its own thread"},
        {"RenderThread.PostedVsDirect", {}, Floor, "the same calls made directly"},
        {"ReplayBrowserFilter", {}, Floor, "a loop written out for that one filter"},
        {"ReplayBrowserLoad", {}, Alternative, "the files read and loaded one by one"},
        {"ResourceField", {}, Floor, "plain loops over flat vectors computing the same contents"},
        {"RingBuffer", {}, Alternative, "boost::circular_buffer"},
        {"RotatingMount", {}, Floor, "the TurnAngle steps alone over the same yaws"},
        {"RsaSign", {}, Alternative, "the library's EVP signing with the key imported once"},
        {"RuleLint", {}, Alternative, "a hand-written walk of the same data"},
        {"RuleLintRequiredNames", {}, Alternative, "the provided names gathered once per run"},
        {"RulesDescriptors", {}, Floor, "parsing the same text alone"},
        {"SampleBankIndex", {}, Floor, "one plain read of its bytes"},
        {"ScriptAddTag", {}, Alternative, "a hand-written Lua C function making the same calls"},
        {"ScriptEntitiesInCircle", {}, Alternative, "a hand-written Lua C function making the same calls"},
        {"ScriptGroupWatch", {}, Floor, "a set erased from, the function called through a plain state"},
        {"ScriptHookCallback", {}, Floor, "as many lua_pcall calls in a plain state"},
        {"ScriptHooksIdle", {}, Floor, "the same entities without hooks"},
        {"ScriptIsIdle", {}, Alternative, "a hand-written Lua C function making the same call"},
        {"ScriptMemberCall", {}, Alternative, "a hand-written Lua C function doing the same work"},
        {"ScriptMessageScan", {}, Alternative, "std::regex running the same two expressions"},
        {"ScriptOwnedEntitiesOfType", {}, Floor, "the plain C++ loop building the same list"},
        {"ScriptQueueWait", {}, Alternative, "a hand-written Lua C function making the same calls"},
        {"ScriptTableWalk", {}, Alternative, "Lua's own pairs"},
        {"ScrollAreaCulling", {}, Floor, "the rows in sight drawn directly"},
        {"SelectionCommands", {}, Floor, "prebuilt rules asked in a fixed order"},
        {"ServerListRows", {}, Alternative, "a plain merge and sort, every row built eagerly from the templates"},
        {"SharedStreamSubView", {}, Alternative, "pread on one shared descriptor"},
        {"SheetAllocate", {}, Alternative, "stb_rect_pack's skyline packer"},
        {"SightOverlay", {}, Floor, "a loop over a flat byte grid computing the same edge indexes"},
        {"SoundMix", {}, Alternative, "SDL_MixAudioFormat"},
        {"SourceIdentify", {}, Floor, "one EVP_Digest of the bytes already in memory"},
        {"SpanWalk", {}, Floor, "a breadth-first walk over a vector grid of flags"},
        {"SpreadEffects", {}, Floor, "the same entries moved by fixed velocities in a plain loop"},
        {"SpriteBatch", {}, Floor, "a plain loop writing the same vertices"},
        {"SpriteBody", {}, Floor, "the same steps collected eagerly into a vector"},
        {"SpriteFileARead", {}, Floor, "a copy of the payloads"},
        {"SquadSafety", {}, Alternative, "a Boost.Geometry R-tree of the entities' centres"},
        {"StatsTable", {}, Uncached, "every text of the table made again at each draw"},
        {"StorageFrames", {}, Floor, "OpenSSL's one-shot SHA-256 of the bytes the frame's digest covers"},
        {"StorageSafeName", {}, Floor, "the normalisation form C test of the same names alone"},
        {"StreamLines", {}, Alternative, "std::getline"},
        {"SymbolicExpression", {}, Alternative, "the same expression as a precompiled Lua function"},
        {"SyncHash", {}, Floor, "a plain loop reading the same members directly"},
        {"SyncHashBotMatch", {}, Floor, "a plain loop reading the same members directly"},
        {"SyncHashUnits", {}, Floor, "a plain loop reading the same members directly"},
        {"TerrainFlagMove", {}, Floor, "the same terrain reads and flags on plain data"},
        {"TerrainLight", "Rtree", Alternative, "a Boost.Geometry R-tree point query"},
        {"TerrainLight", "Scan", Alternative, "a walk over every source"},
        {"TextBoxWrap", {}, Alternative, "a greedy word wrap adding up advances"},
        {"TextExtraction", {}, Floor, "a plain parse-and-write round trip"},
        {"TextPaletteRead", {}, Alternative, "sscanf over the same lines"},
        {"TraceRing", {}, Alternative, "a ring behind a plain std::mutex"},
        {"TrackingAttack", {}, Floor, "the base attack component, firing alone"},
        {"TrailDraw", {}, Floor, "the same values computed in a plain loop over the rings"},
        {"TrailEmitter", {}, Floor, "the same tests and spawns in a plain loop"},
        {"TrimmedSpriteFrame", {}, Floor, "a plain bounding-box scan and copy"},
        {"TurnAngle", {}, Alternative, "std::sin and std::cos"},
        {"TwoLineLabelFit", {}, Floor, "one truncation of each text to the same width"},
        {"TwoLineWrap", {}, Alternative, "a greedy split over prefix widths"},
        {"UnitsThatCanAttack", {}, Floor, "a plain loop asking the same components"},
        {"WeaponMounts", {}, Floor, "a plain loop over the same counters"},
        {"WidgetEntries", {}, Alternative, "a recursive walk into a vector"},
        {"WorldTick", {}, Floor, "the same work as plain loops over one vector per kind"},
        {"WorldTick.Realistic", {}, Floor, "the same work on plain structs in one vector"},
        {"WriteLogLine8Producers", {}, Alternative, "spdlog's asynchronous logger"},
        {"ZipEntry", "libzip", Alternative, "libzip's zip_fread"},
        {"ZipEntry", "zlib", Floor, "a plain zlib inflate loop with the CRC-32"},
        {"ZipRead", "libzip", Alternative, "libzip"},
        {"ZipRead", "minizip", Alternative, "minizip"},
    };
    // Returned by reference and not to be copied: For hands out addresses of the rows, which stay
    // valid because the vector is static and const.
    return table;
}

// Says whether a table entry covers a group: the group is the entry itself or a part below it, set
// off by a dot. WorldTick covers WorldTick and WorldTick.Realistic. SyncHash does not cover
// SyncHashUnits, where the character after the prefix is U, so such groups need rows of their own.
// The test runs one way only: the entry CellMap.Boxes does not cover the shorter group CellMap.
// Letter case counts.
bool GroupMatches(std::string_view entry, std::string_view group) {
    // The length test has to come before the index, as it makes sure that group has a character at
    // entry.size(). With the entry DecorationHost, 14 characters, and the group
    // DecorationHost.RenderAll.TwoThousand, group[14] is the dot and the answer is yes. An empty
    // group is covered by no row, since no entry in the table is empty.
    return group == entry || (group.size() > entry.size() && group.starts_with(entry) && group[entry.size()] == '.');
}

} // namespace

// The wording for a kind, article included. The views point at string literals, so they stay valid
// for the whole program and a caller may keep them.
std::string_view NamedReference::KindText(Kind kind) noexcept {
    switch (kind) {
    case Kind::Alternative: return "a real alternative";
    case Kind::Uncached: return "our code without its cache";
    // Covers Floor and, being the default, any value without a case above, so the function has a
    // text for whatever it is given. A new kind needs its own case, or it would be described as a
    // floor.
    default: return "a floor";
    }
}

// Null means that no row fits, so a caller has to test the result before using it. For ZipEntry
// with zlib, the libzip row is dropped by its reference and the zlib row, a floor, is returned.
// For ZipEntry with a name other than those two the result is null, since that group has no row
// with an empty reference. The pointer leads into the static table: it must not be deleted, and
// two calls with the same arguments return the same address.
const NamedReference* NamedReference::For(std::string_view group, std::string_view reference) {
    // The longest group that matches, one naming this reference before one
    // for any.
    const NamedReference* best = nullptr;
    // All rows are looked at, with no early return, because a better one may follow: WorldTick
    // stands before WorldTick.Realistic. The result does not depend on the order of the rows as
    // long as no two of them share both group and reference.
    for (const NamedReference& entry : Table()) {
        if (!GroupMatches(entry.Group, group)) continue;
        // An empty Reference passes for any name. A filled one must be equal letter for letter, so
        // TerrainLight asked with Rtree finds its row and asked with rtree finds none.
        if (!entry.Reference.empty() && entry.Reference != reference) continue;
        // A longer Group is the closer fit: for the group WorldTick.Realistic, both WorldTick with
        // 9 characters and WorldTick.Realistic with 19 match, and the second wins. Two matching
        // rows of equal length are beginnings of the same group and so carry the same Group; then
        // a row that names the reference beats one for any, whichever comes first. The null test
        // must stay in front, as the other two conditions read best.
        if (best == nullptr || entry.Group.size() > best->Group.size() ||
            (entry.Group.size() == best->Group.size() && !entry.Reference.empty()))
            best = &entry;
    }
    return best;
}

} // namespace VeltorBench
