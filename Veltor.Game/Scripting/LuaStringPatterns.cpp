/*
 * A backtracking matcher for Lua patterns and the four string functions built on it: find, match,
 * gmatch and gsub. Each function checks its strings against the size limits, fills a PatternState
 * and calls PatternMatch at one start position after another. The matcher counts its steps in that
 * state and raises no Lua error itself: it notes a failure there, its frames return, and
 * PatternSettle then charges the steps and raises the error. PatternSettle has to run between two
 * matches, and since it zeroes the capture count, callers save Level before it and put it back to
 * push captures.
 */
#include "Veltor.Game/Scripting/LuaStringPatterns.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"

#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Veltor {
namespace {

// Everything here is plain data: a Lua error may unwind through these
// frames (from the budget, the memory limit or a replacement function), so
// nothing with a destructor lives across a call into Lua.

constexpr int PatternMaxCaptures = 32;
constexpr int PatternMaxDepth = 200; // nesting of the matcher's recursion
// Both marks are negative, so they can't be mistaken for a real capture length, which is zero or
// more.
constexpr std::ptrdiff_t CaptureUnfinished = -1;
constexpr std::ptrdiff_t CapturePosition = -2;
constexpr char PatternEscape = '%';
// A pattern holding none of these characters can be searched for as plain bytes, which spares find
// the matcher.
constexpr const char* PatternSpecials = "^$*+?.([%-";

// Init points into the subject; Length is a byte count or one of the two negative marks above.
struct PatternCapture {
    const char* Init;
    std::ptrdiff_t Length;
};

// Lives on the C stack of one library call and is reused for all the start positions that call
// tries.
struct PatternState {
    const char* SubjectStart;
    const char* SubjectEnd;
    const char* PatternEnd;
    // Captures opened so far on the current path, closed or not; entries at or above it are stale.
    int Level;
    // PatternMatch frames now in progress, held to PatternMaxDepth so that a long pattern can't
    // exhaust the C stack.
    int Depth;
    int64_t Steps;     // since the last settlement with the budget
    int64_t StepLimit; // what the budget has left for this settlement
    bool Stopped;      // out of steps or failed: every frame returns at once
    char Error[96];    // the pattern's error, raised once the matcher is out
    PatternCapture Captures[PatternMaxCaptures];
};

// Keeps the first reason for stopping. If the steps ran out earlier, Error stays empty, and
// PatternSettle relies on that to tell the two cases apart.
void PatternFail(PatternState& ms, const char* message) {
    if (!ms.Stopped) std::snprintf(ms.Error, sizeof ms.Error, "%s", message);
    ms.Stopped = true;
}

// Counts one unit of work. With a StepLimit of 5 the fifth step still passes and the sixth sets
// Stopped; after that every call returns false, which unwinds the recursion.
bool PatternStep(PatternState& ms) {
    if (ms.Stopped) return false;
    if (++ms.Steps > ms.StepLimit) {
        ms.Stopped = true;
        return false;
    }
    return true;
}

// The ranges are spelled out in ASCII instead of using the C library's character tests, whose
// answers depend on the locale. c is a byte value from 0 to 255; bytes above 127 belong to no
// class and so match just the complements.
bool PatternClassHolds(int c, int classLetter) {
    bool holds = false;
    // Folds the letter to lower case to pick the class; upper then inverts the answer. For %D and
    // 'x', the 'd' case gives false and the result is true.
    const int lower = classLetter | 0x20;
    const bool upper = classLetter >= 'A' && classLetter <= 'Z';
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    switch (lower) {
    case 'a': holds = alpha; break;
    case 'c': holds = c < 32 || c == 127; break;
    case 'd': holds = digit; break;
    case 'g': holds = c > 32 && c < 127; break;
    case 'l': holds = c >= 'a' && c <= 'z'; break;
    case 'p': holds = c > 32 && c < 127 && !alpha && !digit; break;
    case 's': holds = c == ' ' || (c >= '\t' && c <= '\r'); break;
    case 'u': holds = c >= 'A' && c <= 'Z'; break;
    case 'w': holds = alpha || digit; break;
    case 'x': holds = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); break;
    case 'z': holds = c == 0; break; // still read by older scripts, as by every 5.x interpreter
    // An escaped character that names no class stands for itself, as in %. for a dot. This returns
    // before the inversion, so an upper-case letter without a class also matches itself.
    default: return classLetter == c;
    }
    return upper ? !holds : holds;
}

// The end of the single-character class at p, or null after an error.
const char* PatternClassEnd(PatternState& ms, const char* p) {
    const char c = *p++;
    if (c == PatternEscape) {
        if (p >= ms.PatternEnd) {
            PatternFail(ms, "malformed pattern (ends with '%')");
            return nullptr;
        }
        return p + 1;
    }
    if (c == '[') {
        // Skipping '^' here lets the loop take the next character before it looks for ']', so a
        // ']' placed first is a member: []] is a complete set holding ']'.
        if (p < ms.PatternEnd && *p == '^') ++p;
        do {
            if (p >= ms.PatternEnd) {
                PatternFail(ms, "malformed pattern (missing ']')");
                return nullptr;
            }
            const char item = *p++;
            // An escaped character is skipped whole, so the ']' in [%]] doesn't end the set at its
            // first bracket.
            if (item == PatternEscape && p < ms.PatternEnd) ++p;
        } while (p >= ms.PatternEnd || *p != ']');
        return p + 1;
    }
    return p;
}

// p at '[', last at its ']'.
bool PatternSetHolds(int c, const char* p, const char* last) {
    // Holds the answer to give when a member matches; '^' flips it. For [^a-c] and 'b' the range
    // matches and the result is false, while 'd' reaches the end of the set and gets true.
    bool inSet = true;
    if (p[1] == '^') {
        inSet = false;
        ++p;
    }
    while (++p < last) {
        if (*p == PatternEscape) {
            ++p;
            if (PatternClassHolds(c, static_cast<unsigned char>(*p))) return inSet;
        } else if (p[1] == '-' && p + 2 < last) {
            // A range needs a character on both sides of '-'. In [a-] the position after '-' is
            // already last, so 'a' and '-' are taken as two plain members.
            p += 2;
            if (static_cast<unsigned char>(p[-2]) <= c && c <= static_cast<unsigned char>(*p)) return inSet;
        } else if (static_cast<unsigned char>(*p) == c) {
            return inSet;
        }
    }
    return !inSet;
}

// Tests the byte at s against the single item p..ep without moving. The end of the subject matches
// nothing, not even '.', so callers may pass s equal to SubjectEnd.
bool PatternSingleHolds(const PatternState& ms, const char* s, const char* p, const char* ep) {
    if (s >= ms.SubjectEnd) return false;
    const int c = static_cast<unsigned char>(*s);
    switch (*p) {
    case '.': return true;
    case PatternEscape: return PatternClassHolds(c, static_cast<unsigned char>(p[1]));
    case '[': return PatternSetHolds(c, p, ep - 1);
    default: return static_cast<unsigned char>(*p) == c;
    }
}

const char* PatternMatch(PatternState& ms, const char* s, const char* p);

// Handles %bxy, with p at x. On "(a(b)c)d" with %b() the depth goes 1, 2, 1, 0 and the result
// points at 'd'. The subject ending first is a failed match, not an error.
const char* PatternBalance(PatternState& ms, const char* s, const char* p) {
    if (p + 1 >= ms.PatternEnd) {
        PatternFail(ms, "malformed pattern (missing arguments to '%b')");
        return nullptr;
    }
    if (s >= ms.SubjectEnd || *s != *p) return nullptr;
    const char open = *p;
    const char close = p[1];
    int depth = 1;
    while (++s < ms.SubjectEnd) {
        if (!PatternStep(ms)) return nullptr;
        // The closing character is tested first, so when both delimiters are the same the next
        // occurrence ends the match instead of nesting.
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// Greedy repetition: takes as many items as match, then gives them back one at a time until the
// rest of the pattern fits. For a*ab on "aaab" count reaches 3, the rest fails there, and count 2
// succeeds. ep is at the quantifier, so the rest starts at ep + 1.
const char* PatternLongest(PatternState& ms, const char* s, const char* p, const char* ep) {
    std::ptrdiff_t count = 0;
    while (PatternSingleHolds(ms, s + count, p, ep)) {
        if (!PatternStep(ms)) return nullptr;
        ++count;
    }
    for (; count >= 0; --count) {
        const char* result = PatternMatch(ms, s + count, ep + 1);
        // A stopped state ends the backtracking here; a null result alone just means that a
        // shorter run should be tried.
        if (result != nullptr || ms.Stopped) return result;
    }
    return nullptr;
}

// Lazy repetition: tries the rest of the pattern first and takes one more item when that fails, so
// <.-> on "<a><b>" ends after "<a>". The loop needs no step of its own because PatternMatch counts
// one per round.
const char* PatternShortest(PatternState& ms, const char* s, const char* p, const char* ep) {
    while (true) {
        const char* result = PatternMatch(ms, s, ep + 1);
        if (result != nullptr || ms.Stopped) return result;
        if (!PatternSingleHolds(ms, s, p, ep)) return nullptr;
        ++s;
    }
}

// Opens a capture and matches the rest of the pattern inside this call, so that a failure can take
// the capture off again before the caller tries another path.
const char* PatternStartCapture(PatternState& ms, const char* s, const char* p, std::ptrdiff_t what) {
    if (ms.Level >= PatternMaxCaptures) {
        PatternFail(ms, "too many captures");
        return nullptr;
    }
    ms.Captures[ms.Level] = PatternCapture{s, what};
    ++ms.Level;
    const char* result = PatternMatch(ms, s, p);
    if (result == nullptr) --ms.Level;
    return result;
}

// Closes the innermost capture still open: in (a(b)) the first ')' ends capture 2 and the second
// ends capture 1. A ')' with nothing open is a pattern error.
const char* PatternEndCapture(PatternState& ms, const char* s, const char* p) {
    int open = ms.Level - 1;
    while (open >= 0 && ms.Captures[open].Length != CaptureUnfinished) --open;
    if (open < 0) {
        PatternFail(ms, "invalid pattern capture");
        return nullptr;
    }
    ms.Captures[open].Length = s - ms.Captures[open].Init;
    const char* result = PatternMatch(ms, s, p);
    // Reopens the capture, since backtracking may come to this same ')' again with s at another
    // place.
    if (result == nullptr) ms.Captures[open].Length = CaptureUnfinished;
    return result;
}

// Matches the text of an earlier, finished capture again at s. A digit of 0 gives index -1 and is
// refused, as is a capture that is still open, such as %1 inside its own parentheses.
const char* PatternBackReference(PatternState& ms, const char* s, int digit) {
    const int index = digit - '1';
    if (index < 0 || index >= ms.Level || ms.Captures[index].Length == CaptureUnfinished) {
        char message[48];
        std::snprintf(message, sizeof message, "invalid capture index %%%d", index + 1);
        PatternFail(ms, message);
        return nullptr;
    }
    const std::ptrdiff_t length = ms.Captures[index].Length;
    // A position capture has a negative length and no text to compare, so a reference to one fails
    // to match without raising an error.
    if (length < 0 || ms.SubjectEnd - s < length) return nullptr;
    if (std::memcmp(ms.Captures[index].Init, s, static_cast<std::size_t>(length)) != 0) return nullptr;
    return s + length;
}

// Returns the end of the match of pattern p at s, or null. Items with one possible outcome are
// handled in the loop; captures and quantifiers recurse, because they may have to try several ways
// to match the rest. Null means either no match or a stopped state, so callers that retry must
// look at Stopped too.
const char* PatternMatch(PatternState& ms, const char* s, const char* p) {
    if (!PatternStep(ms)) return nullptr;
    if (++ms.Depth > PatternMaxDepth) {
        PatternFail(ms, "pattern too complex");
        return nullptr;
    }
    while (true) {
        if (ms.Stopped) {
            s = nullptr;
            break;
        }
        // The pattern is used up, so s is the end of the match. A capture may still be open here;
        // PatternPushCapture reports that.
        if (p == ms.PatternEnd) break;
        if (*p == '(') {
            s = p + 1 < ms.PatternEnd && p[1] == ')' ? PatternStartCapture(ms, s, p + 2, CapturePosition)
                                                     : PatternStartCapture(ms, s, p + 1, CaptureUnfinished);
            break;
        }
        if (*p == ')') {
            s = PatternEndCapture(ms, s, p + 1);
            break;
        }
        // '$' is an anchor just as the last character of the pattern; elsewhere it falls through
        // and matches itself.
        if (*p == '$' && p + 1 == ms.PatternEnd) {
            if (s != ms.SubjectEnd) s = nullptr;
            break;
        }
        if (*p == PatternEscape && p + 1 < ms.PatternEnd) {
            const char next = p[1];
            if (next == 'b') {
                s = PatternBalance(ms, s, p + 2);
                if (s == nullptr) break;
                // Steps over the whole item: '%', 'b' and its two delimiters.
                p += 4;
                continue;
            }
            if (next == 'f') {
                p += 2;
                if (p >= ms.PatternEnd || *p != '[') {
                    PatternFail(ms, "missing '[' after '%f' in pattern");
                    s = nullptr;
                    break;
                }
                const char* ep = PatternClassEnd(ms, p);
                if (ep == nullptr) {
                    s = nullptr;
                    break;
                }
                // Both edges of the subject count as a zero byte, so %f[%w] holds before a word
                // that starts the subject and %f[%W] holds after one that ends it.
                const int before = s == ms.SubjectStart ? 0 : static_cast<unsigned char>(s[-1]);
                const int at = s < ms.SubjectEnd ? static_cast<unsigned char>(*s) : 0;
                if (!PatternSetHolds(before, p, ep - 1) && PatternSetHolds(at, p, ep - 1)) {
                    p = ep;
                    continue;
                }
                s = nullptr;
                break;
            }
            if (next >= '0' && next <= '9') {
                s = PatternBackReference(ms, s, next);
                if (s == nullptr) break;
                p += 2;
                continue;
            }
        }
        // Single-character items arrive here, escaped classes such as %a included; ep is just past
        // the item, where a quantifier may stand.
        const char* ep = PatternClassEnd(ms, p);
        if (ep == nullptr) {
            s = nullptr;
            break;
        }
        const char quantifier = ep < ms.PatternEnd ? *ep : '\0';
        if (!PatternSingleHolds(ms, s, p, ep)) {
            // These three accept zero repetitions, so a mismatch skips the item and goes on with
            // the same s. '+' and an unquantified item fail instead.
            if (quantifier == '*' || quantifier == '?' || quantifier == '-') {
                p = ep + 1;
                continue;
            }
            s = nullptr;
            break;
        }
        if (quantifier == '?') {
            // Tries with the item taken first; if the rest then fails, the loop goes on without it
            // in this same frame.
            const char* result = PatternMatch(ms, s + 1, ep + 1);
            if (result != nullptr || ms.Stopped) {
                s = result;
                break;
            }
            p = ep + 1;
            continue;
        }
        if (quantifier == '+') {
            // The first item is already known to match, so the greedy loop starts one byte on and
            // may go down to zero further repetitions.
            s = PatternLongest(ms, s + 1, p, ep);
            break;
        }
        if (quantifier == '*') {
            s = PatternLongest(ms, s, p, ep);
            break;
        }
        if (quantifier == '-') {
            s = PatternShortest(ms, s, p, ep);
            break;
        }
        ++s;
        p = ep;
        if (!PatternStep(ms)) {
            s = nullptr;
            break;
        }
    }
    // Exits from the loop use break and not return, so that Depth is lowered again for the paths
    // the callers try next.
    --ms.Depth;
    return s;
}

// Charges the steps since the last settlement (raising the budget's error
// when they are more than it has left, which is also when the matcher
// stopped for want of steps), raises a pattern error, and makes the state
// ready for the next match.
void PatternSettle(lua_State* L, PatternState& ms) {
    const int64_t steps = ms.Steps;
    // A stop with no message means that the steps ran out. Past the raises below the state can't
    // be stopped, so Stopped needs no reset for the next match.
    const bool outOfSteps = ms.Stopped && ms.Error[0] == '\0';
    ms.Steps = 0;
    if (outOfSteps) {
        LuaRuntime::ChargeInstructions(L, LuaRuntime::InstructionBudget + 1);
        // Outside a call from the engine there is no budget to end with.
        luaL_error(L, "pattern too complex");
    }
    LuaRuntime::ChargeInstructions(L, steps);
    if (ms.Error[0] != '\0') luaL_error(L, "%s", ms.Error);
    const int64_t left = LuaRuntime::InstructionsLeft(L);
    // With nothing left, one step is still granted; the next settlement charges it.
    ms.StepLimit = left > 0 ? left : 1;
    ms.Level = 0;
    ms.Depth = 0;
}

// p must already be past a leading '^' if the caller treats it as an anchor. Settling with zero
// steps sets StepLimit, Level and Depth, so this may raise the budget's error before any matching.
void PatternPrepare(lua_State* L, PatternState& ms, const char* s, std::size_t ls, const char* p, std::size_t lp) {
    ms.SubjectStart = s;
    ms.SubjectEnd = s + ls;
    ms.PatternEnd = p + lp;
    ms.Steps = 0;
    ms.Stopped = false;
    ms.Error[0] = '\0';
    PatternSettle(L, ms);
}

// Pushes capture i of the match s..e (the whole match for capture 0 of a
// pattern without captures).
void PatternPushCapture(lua_State* L, PatternState& ms, int i, const char* s, const char* e) {
    if (i >= ms.Level) {
        // Without captures, index 0 means the whole match, which is why %1 in a gsub replacement
        // works for a pattern that has none.
        if (i != 0) luaL_error(L, "invalid capture index %%%d", i + 1);
        lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
        return;
    }
    const std::ptrdiff_t length = ms.Captures[i].Length;
    if (length == CaptureUnfinished) luaL_error(L, "unfinished capture");
    if (length == CapturePosition)
        lua_pushinteger(L, static_cast<lua_Integer>(ms.Captures[i].Init - ms.SubjectStart) + 1);
    else
        lua_pushlstring(L, ms.Captures[i].Init, static_cast<std::size_t>(length));
}

// Returns how many values it pushed. A null s, which find passes because it has pushed the two
// positions already, leaves out the whole match when there are no captures.
int PatternPushCaptures(lua_State* L, PatternState& ms, const char* s, const char* e) {
    const int count = ms.Level == 0 && s != nullptr ? 1 : ms.Level;
    luaL_checkstack(L, count, "too many captures");
    for (int i = 0; i < count; ++i) PatternPushCapture(L, ms, i, s, e);
    return count;
}

// Checks the length before any matching starts. A number argument is converted to a string in its
// stack slot, so the returned pointer stays valid while that slot is kept.
const char* PatternCheckedString(lua_State* L, int argument, std::size_t& length, std::size_t limit) {
    const char* text = luaL_checklstring(L, argument, &length);
    if (length > limit)
        luaL_argerror(L, argument,
                      lua_pushfstring(L, "%s of %I bytes is longer than the %I allowed",
                                      argument == 1 ? "a subject" : "a pattern", static_cast<lua_Integer>(length),
                                      static_cast<lua_Integer>(limit)));
    return text;
}

// Lua's reading of a start position: negative counts from the end, and
// anything before the start is the start.
std::size_t PatternStartIndex(lua_Integer position, std::size_t length) {
    // May lie beyond the end of the text; callers compare it with the length themselves. For
    // length 5, position -1 gives 5, while -5, -6 and 0 give 1.
    if (position > 0) return static_cast<std::size_t>(position);
    if (position == 0) return 1;
    if (position < -static_cast<lua_Integer>(length)) return 1;
    return length + static_cast<std::size_t>(position) + 1;
}

bool PatternHasSpecials(const char* p, std::size_t lp) {
    // Zero bytes are left out because strchr would find the terminator of PatternSpecials and
    // report them as special.
    for (std::size_t i = 0; i < lp; ++i)
        if (p[i] != '\0' && std::strchr(PatternSpecials, p[i]) != nullptr) return true;
    return false;
}

// Finds candidates by first byte with memchr and compares the rest. Lengths are explicit, so zero
// bytes in either text are ordinary. An empty pattern is found at once, at s.
const char* PatternPlainFind(const char* s, std::size_t ls, const char* p, std::size_t lp) {
    if (lp == 0) return s;
    if (lp > ls) return nullptr;
    const char* last = s + (ls - lp);
    for (const char* at = s; at <= last; ++at) {
        at = static_cast<const char*>(std::memchr(at, *p, static_cast<std::size_t>(last - at) + 1));
        if (at == nullptr) return nullptr;
        if (std::memcmp(at + 1, p + 1, lp - 1) == 0) return at;
    }
    return nullptr;
}

int PatternFindOrMatch(lua_State* L, bool find) {
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = PatternCheckedString(L, 1, ls, LuaStringPatterns::MaxSubjectBytes);
    const char* p = PatternCheckedString(L, 2, lp, LuaStringPatterns::MaxPatternBytes);
    const std::size_t init = PatternStartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
    // A start just past the last byte is allowed, since an empty match can be there: on "abc"
    // position 4 is tried and 5 fails.
    if (init > ls) {
        luaL_pushfail(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) || !PatternHasSpecials(p, lp))) {
        // A plain search looks at each byte of the subject at most once per
        // byte of the pattern.
        LuaRuntime::ChargeInstructions(L, static_cast<int64_t>((ls - init) / 16 + 1));
        const char* at = PatternPlainFind(s + init, ls - init, p, lp);
        if (at == nullptr) {
            luaL_pushfail(L);
            return 1;
        }
        lua_pushinteger(L, static_cast<lua_Integer>(at - s) + 1);
        lua_pushinteger(L, static_cast<lua_Integer>(at - s + static_cast<std::ptrdiff_t>(lp)));
        return 2;
    }
    const bool anchor = lp > 0 && *p == '^';
    if (anchor) {
        ++p;
        --lp;
    }
    PatternState ms;
    PatternPrepare(L, ms, s, ls, p, lp);
    const char* from = s + init;
    while (true) {
        const char* e = PatternMatch(ms, from, p);
        // PatternSettle zeroes Level, so the count is saved here and restored once the match is
        // known to be good.
        const int level = ms.Level;
        const char* start = from;
        PatternSettle(L, ms); // leaves the captures, resets their count
        if (e != nullptr) {
            ms.Level = level;
            if (find) {
                lua_pushinteger(L, static_cast<lua_Integer>(start - s) + 1);
                // The exclusive zero-based end equals the inclusive one-based end scripts expect:
                // l+ in "hello" runs from offset 2 to 4 and gives 3 and 4.
                lua_pushinteger(L, static_cast<lua_Integer>(e - s));
                return PatternPushCaptures(L, ms, nullptr, nullptr) + 2;
            }
            return PatternPushCaptures(L, ms, start, e);
        }
        // Tested after the attempt, so the empty rest at the end of the subject is tried as well;
        // '$' on "abc" is found there as 4, 3.
        if (anchor || from >= ms.SubjectEnd) break;
        ++from;
    }
    luaL_pushfail(L);
    return 1;
}

int PatternFind(lua_State* L) { return PatternFindOrMatch(L, true); }
int PatternMatchFunction(lua_State* L) { return PatternFindOrMatch(L, false); }

// The state of one gmatch walk, kept as a userdata upvalue: offsets into
// the subject, which the walk keeps alive as another upvalue.
struct PatternWalk {
    // Offset at which the next step starts looking; one past the subject's length means that the
    // walk is over.
    std::size_t Next;
    std::ptrdiff_t LastMatch; // -1: none yet
};

// The iterator gmatch returns. It builds a new PatternState per call, so just the two offsets last
// between calls. '^' isn't treated as an anchor here and matches itself.
int PatternWalkStep(lua_State* L) {
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    auto* walk = static_cast<PatternWalk*>(lua_touserdata(L, lua_upvalueindex(3)));
    PatternState ms;
    PatternPrepare(L, ms, s, ls, p, lp);
    for (std::size_t from = walk->Next; from <= ls; ++from) {
        const char* e = PatternMatch(ms, s + from, p);
        const int level = ms.Level;
        PatternSettle(L, ms);
        // Skips an empty match at the end of the previous one. %a* on "abc" gives "abc" and stores
        // 3; the empty match at 3 is then passed over and the walk ends.
        if (e != nullptr && e - s != walk->LastMatch) {
            walk->Next = static_cast<std::size_t>(e - s);
            walk->LastMatch = e - s;
            ms.Level = level;
            return PatternPushCaptures(L, ms, s + from, e);
        }
    }
    walk->Next = ls + 1;
    return 0;
}

int PatternGmatch(lua_State* L) {
    std::size_t ls = 0;
    std::size_t lp = 0;
    PatternCheckedString(L, 1, ls, LuaStringPatterns::MaxSubjectBytes);
    PatternCheckedString(L, 2, lp, LuaStringPatterns::MaxPatternBytes);
    std::size_t init = PatternStartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
    // Makes the first step's loop condition false, so a start beyond the subject yields no matches
    // and no error.
    if (init > ls) init = ls + 1;
    // Drops the start position, so that subject, pattern and the new userdata are the three top
    // values the closure takes as upvalues 1 to 3.
    lua_settop(L, 2);
    auto* walk = static_cast<PatternWalk*>(lua_newuserdatauv(L, sizeof(PatternWalk), 0));
    *walk = PatternWalk{init, -1};
    lua_pushcclosure(L, &PatternWalkStep, 3);
    return 1;
}

// Adds the replacement for the match s..e to the buffer; the buffer's own
// stack slot is below everything pushed here.
void PatternAddReplacement(lua_State* L, PatternState& ms, luaL_Buffer& buffer, const char* s, const char* e,
                           int replacementType) {
    if (replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, 3, &length);
        // Copying the text isn't counted by the virtual machine; a 40-byte replacement costs 2
        // instructions per match, one under 16 bytes none.
        LuaRuntime::ChargeInstructions(L, static_cast<int64_t>(length / 16));
        for (std::size_t i = 0; i < length; ++i) {
            if (text[i] != PatternEscape) {
                luaL_addchar(&buffer, text[i]);
                continue;
            }
            ++i;
            // A '%' at the very end reads as a zero byte here and so ends in the error below.
            const char c = i < length ? text[i] : '\0';
            if (c == PatternEscape) {
                luaL_addchar(&buffer, c);
            } else if (c == '0') {
                luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
            } else if (c >= '1' && c <= '9') {
                PatternPushCapture(L, ms, c - '1', s, e);
                // A position capture is an integer, so the value is turned into text; the original
                // is then removed because luaL_addvalue expects just its own value above the
                // buffer's slot.
                luaL_tolstring(L, -1, nullptr);
                lua_remove(L, -2);
                luaL_addvalue(&buffer);
            } else {
                luaL_error(L, "invalid use of '%c' in replacement string", PatternEscape);
            }
        }
        return;
    }
    if (replacementType == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int count = PatternPushCaptures(L, ms, s, e);
        lua_call(L, count, 1);
    } else {
        PatternPushCapture(L, ms, 0, s, e);
        // Looks up the first capture, or the whole match if there is none. This isn't a raw
        // access, so an __index metamethod can run and raise errors.
        lua_gettable(L, 3);
    }
    // Nil or false from the function or table keeps the matched text unchanged; the match still
    // counts.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        return;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(&buffer);
}

int PatternGsub(lua_State* L) {
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = PatternCheckedString(L, 1, ls, LuaStringPatterns::MaxSubjectBytes);
    const char* p = PatternCheckedString(L, 2, lp, LuaStringPatterns::MaxPatternBytes);
    const int replacementType = lua_type(L, 3);
    // The default is enough for one match at each byte and one at the end. A limit of zero or less
    // skips the loop and returns the subject as it is.
    const lua_Integer maxCount = luaL_optinteger(L, 4, static_cast<lua_Integer>(ls) + 1);
    luaL_argexpected(L,
                     replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                         replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                     3, "string/function/table");
    const bool anchor = lp > 0 && *p == '^';
    if (anchor) {
        ++p;
        --lp;
    }
    // Fixes the stack at three values before the buffer starts, so the replacement stays at index
    // 3 however much the buffer pushes.
    lua_settop(L, 3);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    PatternState ms;
    PatternPrepare(L, ms, s, ls, p, lp);
    const char* from = s;
    const char* lastMatch = nullptr;
    lua_Integer count = 0;
    while (count < maxCount) {
        const char* e = PatternMatch(ms, from, p);
        const int level = ms.Level;
        PatternSettle(L, ms);
        // An empty match right where the last one ended is refused, and a byte is copied instead.
        // Replacing "" with "-" in "hello" gives "-h-e-l-l-o-" and a count of 6.
        if (e != nullptr && e != lastMatch) {
            ++count;
            ms.Level = level;
            PatternAddReplacement(L, ms, buffer, from, e, replacementType);
            // PatternMatch expects to start with no captures, and Level was raised above for the
            // replacement.
            ms.Level = 0;
            from = lastMatch = e;
        } else if (from < ms.SubjectEnd) {
            luaL_addchar(&buffer, *from++);
        } else {
            break;
        }
        // An anchored pattern gets one attempt; if it failed, the byte copied above and the rest
        // added below make up the unchanged subject.
        if (anchor) break;
    }
    luaL_addlstring(&buffer, from, static_cast<std::size_t>(ms.SubjectEnd - from));
    luaL_pushresult(&buffer);
    lua_pushinteger(L, count);
    return 2;
}

} // namespace

// Expects the table to fill on top of the stack and leaves it there: each lua_setfield pops the
// function just pushed. Entries already under these four names are replaced, and others stay as
// they are.
void LuaStringPatterns::Install(lua_State* L) {
    lua_pushcfunction(L, &PatternFind);
    lua_setfield(L, -2, "find");
    lua_pushcfunction(L, &PatternMatchFunction);
    lua_setfield(L, -2, "match");
    lua_pushcfunction(L, &PatternGmatch);
    lua_setfield(L, -2, "gmatch");
    lua_pushcfunction(L, &PatternGsub);
    lua_setfield(L, -2, "gsub");
}

} // namespace Veltor
