// Each unit of the editor text stands for its code page form (a "\n" for CR LF); the searches
// compare forms, or the bytes of a few thousand units at a time, instead of converting it all.
#include "text/editor_search.h"

#include "text/codepage.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

namespace {

// A line break's form: CR LF, as two bytes.
constexpr std::uint16_t CR_LF_FORM = 0x0D0A;
// Units converted to bytes at a time for the byte search.
constexpr std::size_t CHUNK_UNITS = std::size_t(1) << 16;

using Forms = std::array<std::uint16_t, 0x10000>;

bool isSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

/// bytes (one unit's conversion) as a form; false when they are not one or two bytes.
bool formOf(std::string_view bytes, std::uint16_t& form) {
    if (bytes.size() == 1) {
        form = std::uint8_t(bytes[0]);
        return true;
    }
    if (bytes.size() == 2) {
        form = std::uint16_t(std::uint8_t(bytes[0]) << 8 | std::uint8_t(bytes[1]));
        return true;
    }
    return false;
}

Forms makeForms() {
    Forms forms{};
    std::u16string units;
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        if (!isSurrogate(char16_t(unit)))
            units.push_back(char16_t(unit));
    }
    // All at once, then cut back into forms: a byte 0x80-0xFF starts a pair, and the code
    // page gives no single byte in that range. Should the cut not come out unit for unit,
    // each unit is converted on its own.
    const AnsiText bytes = utf16ToAnsi(units);
    std::size_t at = 0;
    bool aligned = true;
    for (const char16_t unit : units) {
        const std::size_t length = at < bytes.size() && std::uint8_t(bytes[at]) >= 0x80 ? 2 : 1;
        if (at + length > bytes.size() ||
            !formOf(std::string_view(bytes).substr(at, length), forms[unit])) {
            aligned = false;
            break;
        }
        at += length;
    }
    if (!aligned || at != bytes.size()) {
        for (const char16_t unit : units) {
            if (!formOf(utf16ToAnsi({&unit, 1}), forms[unit]))
                forms[unit] = '?';
        }
    }
    for (char32_t unit = 0xD800; unit <= 0xDFFF; ++unit)
        forms[unit] = '?';
    return forms;
}

/// How many units have each form, for the forms a unit can have (saturating at 255).
std::array<std::uint8_t, 0x10000> makeUnitsPerForm(const Forms& forms) {
    std::array<std::uint8_t, 0x10000> counts{};
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        if (unit != u'\n' && counts[forms[unit]] < 255)
            ++counts[forms[unit]];
    }
    counts[CR_LF_FORM] = 1; // "\n" alone: no unit has a form whose first byte is a CR
    return counts;
}

const std::array<std::uint8_t, 0x10000>& unitsPerFormTable() {
    static const std::array<std::uint8_t, 0x10000> counts = makeUnitsPerForm(codePageForms());
    return counts;
}

/// The last place before end where unit stands; -1 when none.
long long lastUnitBefore(std::u16string_view text, long long end, char16_t unit) {
    long long at = end;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(std::int16_t(unit));
    while (at >= 8) {
        const __m128i units =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at - 8));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted));
        if (mask != 0)
            return at - 8 + (31 - __builtin_clz(unsigned(mask))) / 2;
        at -= 8;
    }
#endif
    while (at > 0) {
        --at;
        if (text[std::size_t(at)] == unit)
            return at;
    }
    return -1;
}

std::uint16_t formAt(const Forms& forms, char16_t unit) {
    return unit == u'\n' ? CR_LF_FORM : forms[unit];
}

/// True when every ASCII unit but LF is the byte of the same value (it is in code page 936; the
/// fast paths below rely on it and are left out otherwise).
bool asciiIsItsOwnForm(const Forms& forms) {
    for (char16_t unit = 0; unit < 0x80; ++unit) {
        if (unit != u'\n' && forms[unit] != unit)
            return false;
    }
    return true;
}

/// True when the 8 units at from are ASCII other than LF: each is its own one-byte form.
bool plainAscii8(const char16_t* from) {
#if defined(__SSE2__)
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i high = _mm_and_si128(units, _mm_set1_epi16(std::int16_t(0xFF80)));
    const __m128i bad = _mm_or_si128(
        _mm_xor_si128(_mm_cmpeq_epi16(high, _mm_setzero_si128()), _mm_set1_epi16(-1)),
        _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\n')));
    return _mm_movemask_epi8(bad) == 0;
#else
    for (int k = 0; k < 8; ++k) {
        if (from[k] >= 0x80 || from[k] == u'\n')
            return false;
    }
    return true;
#endif
}

/// Writes the forms of units to out (room for two bytes a unit); the number of bytes written.
std::size_t appendForms(std::u16string_view units, const Forms& forms, char* out) {
    static const bool asciiAsIs = asciiIsItsOwnForm(forms);
    char* const start = out;
    const std::size_t size = units.size();
    std::size_t i = 0;
    while (i < size) {
        if (asciiAsIs && i + 8 <= size && plainAscii8(units.data() + i)) {
            for (int k = 0; k < 8; ++k)
                out[k] = char(units[i + std::size_t(k)]);
            out += 8;
            i += 8;
            continue;
        }
        const std::uint16_t form = formAt(forms, units[i++]);
        if (form >= 0x100)
            *out++ = char(form >> 8);
        *out++ = char(form & 0xFF);
    }
    return std::size_t(out - start);
}

/// The first place at or after from where match's bytes occur in text; npos when none.
std::size_t findBytes(std::string_view text, std::string_view match, std::size_t from) {
#if defined(__GLIBC__)
    // The C library's search: many times faster than a first-byte scan when that byte is
    // frequent (a digit in a text of numbers).
    if (from > text.size())
        return std::string_view::npos;
    const void* hit =
        memmem(text.data() + from, text.size() - from, match.data(), match.size());
    return hit ? std::size_t(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
#else
    return text.find(match, from);
#endif
}

int formLength(std::uint16_t form) {
    return form >= 0x100 ? 2 : 1;
}

/// The units whose forms spell match, when every occurrence of match's bytes in any editor
/// text must begin on a character: its first byte is below 0x40 (never the second byte of a
/// pair) and it holds no CR or LF (never inside a CR LF), and each of its characters is the
/// form of one unit only. False otherwise.
bool unitsSpelling(std::string_view match, const Forms& forms,
                   const std::array<std::uint8_t, 0x10000>& unitsPerForm, std::u16string& units) {
    if (match.empty() || std::uint8_t(match[0]) >= 0x40 ||
        match.find_first_of("\r\n") != std::string_view::npos)
        return false;
    std::vector<std::uint16_t> wanted;
    for (std::size_t i = 0; i < match.size();) {
        const auto byte = std::uint8_t(match[i]);
        if (byte < 0x80) {
            wanted.push_back(byte);
            ++i;
        } else if (i + 1 < match.size()) {
            wanted.push_back(std::uint16_t(byte << 8 | std::uint8_t(match[i + 1])));
            i += 2;
        } else {
            return false; // a lone lead byte at the end
        }
    }
    units.clear();
    for (const std::uint16_t form : wanted) {
        if (unitsPerForm[form] != 1)
            return false;
        char32_t unit = 0;
        while (unit < 0x10000 && (unit == u'\n' || forms[unit] != form))
            ++unit;
        if (unit >= 0x10000)
            return false;
        units.push_back(char16_t(unit));
    }
    return true;
}

/// Where the m-th (from 1) occurrence of units (overlapping ones counted) in text begins; -1
/// when there are fewer, with counted set to how many there are. The first unit is looked for
/// eight at a time, the rest compared at each place it stands.
long long nthPlaceOfUnits(std::u16string_view text, std::u16string_view units, long long m,
                          long long& counted) {
    counted = 0;
    const std::size_t length = units.size();
    if (length == 0 || text.size() < length)
        return -1;
    const std::size_t last = text.size() - length; // the last place an occurrence can begin
    const auto occursAt = [&](std::size_t at) {
        return std::equal(units.begin() + 1, units.end(), text.begin() + std::ptrdiff_t(at) + 1);
    };
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(std::int16_t(units[0]));
    for (; at + 8 <= last + 1; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        // One bit a unit: the low bit of each unit's two.
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted))) & 0x5555u;
        if (length == 1 && counted + __builtin_popcount(mask) < m) {
            counted += __builtin_popcount(mask);
            continue;
        }
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t place = at + std::size_t(__builtin_ctz(mask)) / 2;
            if (occursAt(place) && ++counted == m)
                return (long long)place;
        }
    }
#endif
    for (; at <= last; ++at) {
        if (text[at] == units[0] && occursAt(at) && ++counted == m)
            return (long long)at;
    }
    return -1;
}

} // namespace

const std::array<std::uint16_t, 0x10000>& codePageForms() {
    static const Forms forms = makeForms();
    return forms;
}

CharPos findLastInEditorText(std::u16string_view text, std::string_view wanted, CharPos end) {
    // wanted as forms: a byte 0x80-0xFF with the next is one character, so is CR LF.
    std::vector<std::uint16_t> needle;
    for (std::size_t i = 0; i < wanted.size();) {
        const auto byte = std::uint8_t(wanted[i]);
        if (i + 1 < wanted.size() && (byte >= 0x80 || (byte == '\r' && wanted[i + 1] == '\n'))) {
            needle.push_back(std::uint16_t(byte << 8 | std::uint8_t(wanted[i + 1])));
            i += 2;
        } else {
            needle.push_back(byte);
            ++i;
        }
    }
    const long long limit = std::clamp<long long>(end, 0, (long long)text.size());
    if (needle.empty())
        return limit > 0 ? 0 : -1;
    const Forms& forms = codePageForms();
    const std::array<std::uint8_t, 0x10000>& unitsPerForm = unitsPerFormTable();
    const long long length = (long long)needle.size();
    const auto matchesAt = [&](long long at) {
        for (long long k = 0; k < length; ++k) {
            if (formAt(forms, text[std::size_t(at + k)]) != needle[std::size_t(k)])
                return false;
        }
        return true;
    };
    // An anchor: the needle's place whose form belongs to one unit only (nearly all do) and
    // whose unit is likely rarest in text (the highest: Chinese before letters before digits).
    // That unit is looked for eight at a time; without one, every place is compared by form.
    long long anchor = -1;
    char16_t anchorUnit = 0;
    for (long long k = 0; k < length; ++k) {
        const std::uint16_t form = needle[std::size_t(k)];
        if (unitsPerForm[form] != 1)
            continue;
        char16_t unit = u'\n';
        if (form != CR_LF_FORM) {
            unit = 0;
            for (char32_t u = 0; u < 0x10000; ++u) {
                if (u != u'\n' && forms[u] == form) {
                    unit = char16_t(u);
                    break;
                }
            }
        }
        if (anchor < 0 || unit > anchorUnit) {
            anchor = k;
            anchorUnit = unit;
        }
    }
    if (anchor < 0) {
        for (long long at = limit - length; at >= 0; --at) {
            if (matchesAt(at))
                return CharPos(at);
        }
        return -1;
    }
    // Each place of the anchor unit stands for a start anchor places before it.
    for (long long next = limit - length + anchor + 1;;) {
        const long long found = lastUnitBefore(text, next, anchorUnit);
        if (found < anchor)
            break;
        if (matchesAt(found - anchor))
            return CharPos(found - anchor);
        next = found;
    }
    return -1;
}

CharPos nthOccurrenceInEditorText(std::u16string_view text, std::string_view match, int n) {
    if (n < 1)
        return 0;
    if (match.empty())
        return -1;
    const Forms& forms = codePageForms();
    const std::array<std::uint8_t, 0x10000>& unitsPerForm = unitsPerFormTable();
    // Most matches (numbers, dates, words after a blank) can only occur on a character: the
    // units are searched as they are, and a place is a unit index.
    if (std::u16string units; unitsSpelling(match, forms, unitsPerForm, units)) {
        // Counted without a list of places; a second pass finds the place a cycle gives.
        long long count = 0;
        const long long at = nthPlaceOfUnits(text, units, n, count);
        if (at >= 0)
            return CharPos(at);
        const long long place = n % (count + 1);
        return place == 0 ? -1 : CharPos(nthPlaceOfUnits(text, units, place, count));
    }
    // The byte offset of every occurrence up to the n-th, found chunk by chunk; the last
    // match.size() - 1 bytes of a chunk go before the next, so that none is missed.
    std::vector<long long> found;
    std::string bytes;
    long long bytesBefore = 0; // offset in the whole text of bytes[0]
    for (std::size_t from = 0; from < text.size(); from += CHUNK_UNITS) {
        const std::size_t keep = std::min(bytes.size(), match.size() - 1);
        bytesBefore += (long long)(bytes.size() - keep);
        bytes.erase(0, bytes.size() - keep);
        const std::size_t to = std::min(text.size(), from + CHUNK_UNITS);
        bytes.resize(keep + 2 * (to - from));
        const std::size_t length = appendForms(text.substr(from, to - from), forms,
                                               bytes.data() + keep);
        bytes.resize(keep + length);
        // The kept bytes are too few to hold an occurrence of their own: none is counted twice.
        const std::string_view chunk(bytes);
        for (std::size_t at = 0;; ++at) {
            at = findBytes(chunk, match, at);
            if (at == std::string_view::npos)
                break;
            found.push_back(bytesBefore + (long long)at);
            if (int(found.size()) == n)
                break;
        }
        if (int(found.size()) == n)
            break;
    }
    // The walk yields q1 .. qk, then a miss, then starts again: a cycle of k + 1 steps.
    const std::size_t place =
        int(found.size()) == n ? found.size() : std::size_t(n) % (found.size() + 1);
    if (place == 0)
        return -1;
    const long long target = found[place - 1];
    // The units whose forms begin before the byte at target.
    static const bool asciiAsIs = asciiIsItsOwnForm(forms);
    long long offset = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (offset >= target)
            return CharPos(i);
        if (asciiAsIs && offset + 8 <= target && i + 8 <= text.size() &&
            plainAscii8(text.data() + i)) {
            offset += 8;
            i += 8;
            continue;
        }
        offset += formLength(formAt(forms, text[i]));
        ++i;
    }
    return CharPos(text.size());
}

} // namespace vexlo
