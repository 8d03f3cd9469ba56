// Line breaks to CR LF and the code page 936 round trip. The code page is stateless, so each
// unit's round trip depends on that unit alone: the subject is mapped through a table of every
// unit's round trip, made once from the text toolkit's own conversion, which is several times
// faster than converting megabytes both ways.
#include "match/engine_text.h"

#include "text/codepage.h"
#include "text/primitives.h"

#include <array>
#include <cstring>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

namespace {

// Units between two looks at the cancel flag.
constexpr std::size_t CANCEL_STRIDE = std::size_t(1) << 18;
// A text at least this long is converted in two halves at once.
constexpr std::size_t SPLIT_UNITS = std::size_t(1) << 18;

bool isBreak(char16_t unit) {
    return unit == u'\n' || unit == u'\r' || unit == u'\u2028' || unit == u'\u2029';
}

bool isSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

using RoundTrip = std::array<char16_t, 0x10000>;

/// What each unit becomes through code page 936 and back.
RoundTrip makeRoundTrip() {
    RoundTrip table{};
    std::u16string units;
    units.reserve(table.size());
    for (char32_t unit = 0; unit < table.size(); ++unit) {
        if (!isSurrogate(char16_t(unit)))
            units.push_back(char16_t(unit));
    }
    const std::u16string back = ansiToUtf16(utf16ToAnsi(units));
    const bool unitForUnit = back.size() == units.size();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // Should one conversion of them all not come back unit for unit, take each on its own.
        table[unit] = unitForUnit ? back[i] : ansiToUtf16(utf16ToAnsi({&unit, 1})).front();
    }
    // A surrogate, alone or in a pair, has no code page 936 form.
    const std::u16string lone = ansiToUtf16(utf16ToAnsi(u"\xD800"));
    for (char32_t unit = 0xD800; unit <= 0xDFFF; ++unit)
        table[unit] = lone.size() == 1 ? lone.front() : u'?';
    return table;
}

const RoundTrip& roundTrip() {
    static const RoundTrip table = makeRoundTrip();
    return table;
}

/// Length of text once every line break is CR LF.
std::size_t crLfLength(std::u16string_view text) {
    std::size_t length = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isBreak(text[i]))
            continue;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        else
            ++length;
    }
    return length;
}

/// text with every line break as CR LF.
std::u16string withCrLf(std::u16string_view text) {
    std::u16string out;
    out.reserve(crLfLength(text));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isBreak(text[i])) {
            out += text[i];
            continue;
        }
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out += u"\r\n";
    }
    return out;
}

bool isCancelled(const std::atomic<bool>* cancelled) {
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

/// Runs one and, unless alone, two at the same time on a second thread; both when no thread
/// can be had.
template <typename One, typename Two> void bothHalves(bool alone, One one, Two two) {
    if (alone) {
        one();
        return;
    }
    std::thread helper;
    try {
        helper = std::thread(two);
    } catch (const std::system_error&) {
        one();
        two();
        return;
    }
    one();
    helper.join();
}

#if defined(__SSE2__)
/// True when the 8 units at from are all ASCII and none is a CR or LF: they stay as they are.
bool plainAscii8(const char16_t* from) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i high = _mm_and_si128(units, _mm_set1_epi16(std::int16_t(0xFF80)));
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'\n')),
                                        _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\r')));
    const __m128i bad =
        _mm_or_si128(_mm_xor_si128(_mm_cmpeq_epi16(high, _mm_setzero_si128()),
                                   _mm_set1_epi16(-1)),
                     breaks);
    return _mm_movemask_epi8(bad) == 0;
}
#else
bool plainAscii8(const char16_t* from) {
    for (int k = 0; k < 8; ++k) {
        if (from[k] >= 0x80 || from[k] == u'\n' || from[k] == u'\r')
            return false;
    }
    return true;
}
#endif

/// True when ASCII comes back from the code page as it went in (it does in code page 936;
/// the fast path below relies on it and is left out otherwise).
bool asciiRoundTrips(const RoundTrip& table) {
    for (char16_t unit = 0; unit < 0x80; ++unit) {
        if (table[unit] != unit)
            return false;
    }
    return true;
}

/// Converts text into out (room for its crLfLength), adding the offset of each CR LF's CR,
/// counted from base, to breaks. False once *cancelled is set.
bool convertInto(std::u16string_view text, const RoundTrip& table, char16_t* out,
                 std::int32_t base, std::vector<std::int32_t>& breaks,
                 const std::atomic<bool>* cancelled) {
    static const bool fastAscii = asciiRoundTrips(table);
    char16_t* const start = out;
    const std::size_t size = text.size();
    const char16_t* in = text.data();
    for (std::size_t i = 0; i < size;) {
        if (isCancelled(cancelled))
            return false;
        const std::size_t stop = std::min(size, i + CANCEL_STRIDE);
        while (i < stop) {
            // Most log and code text is ASCII: eight units at a time go through unchanged.
            if (fastAscii && i + 8 <= stop && plainAscii8(in + i)) {
                std::memcpy(out, in + i, 8 * sizeof(char16_t));
                out += 8;
                i += 8;
                continue;
            }
            const char16_t unit = in[i++];
            if (!isBreak(unit)) {
                *out++ = table[unit];
                continue;
            }
            if (unit == u'\r' && i < size && in[i] == u'\n')
                ++i;
            breaks.push_back(base + std::int32_t(out - start));
            *out++ = u'\r';
            *out++ = u'\n';
        }
    }
    return true;
}

} // namespace

std::optional<EngineSubject> engineSubject(std::u16string_view boxText,
                                           const std::atomic<bool>* cancelled) {
    const RoundTrip& table = roundTrip();
    // Two halves on two threads; the cut never falls between a CR and what follows it.
    std::size_t cut = boxText.size() >= SPLIT_UNITS ? boxText.size() / 2 : boxText.size();
    while (cut < boxText.size() && cut > 0 && boxText[cut - 1] == u'\r')
        ++cut;
    const std::u16string_view first = boxText.substr(0, cut);
    const std::u16string_view second = boxText.substr(cut);

    std::size_t firstLength = 0;
    std::size_t secondLength = 0;
    bothHalves(second.empty(), [&] { firstLength = crLfLength(first); },
               [&] { secondLength = crLfLength(second); });
    if (isCancelled(cancelled))
        return std::nullopt;

    EngineSubject subject;
    subject.text.resize(firstLength + secondLength);
    std::vector<std::int32_t> secondBreaks;
    bool firstDone = false;
    bool secondDone = false;
    bothHalves(
        second.empty(),
        [&] {
            firstDone = convertInto(first, table, subject.text.data(), 0, subject.lineBreaks,
                                    cancelled);
        },
        [&] {
            secondDone = convertInto(second, table, subject.text.data() + firstLength,
                                     std::int32_t(firstLength), secondBreaks, cancelled);
        });
    if (!firstDone || (!second.empty() && !secondDone))
        return std::nullopt;
    subject.lineBreaks.insert(subject.lineBreaks.end(), secondBreaks.begin(), secondBreaks.end());
    return subject;
}

bool isEngineSubjectOf(std::u16string_view boxText, std::u16string_view engineText,
                       const std::atomic<bool>* cancelled) {
    const RoundTrip& table = roundTrip();
    static const bool fastAscii = asciiRoundTrips(table);
    const char16_t* in = boxText.data();
    const char16_t* out = engineText.data();
    const char16_t* const outEnd = out + engineText.size();
    const std::size_t size = boxText.size();
    for (std::size_t i = 0; i < size;) {
        if (isCancelled(cancelled))
            return false;
        const std::size_t stop = std::min(size, i + CANCEL_STRIDE);
        while (i < stop) {
            // Plain ASCII stays as it is: eight units compared at a time.
            if (fastAscii && i + 8 <= stop && outEnd - out >= 8 && plainAscii8(in + i)) {
                if (std::memcmp(out, in + i, 8 * sizeof(char16_t)) != 0)
                    return false;
                out += 8;
                i += 8;
                continue;
            }
            const char16_t unit = in[i++];
            if (!isBreak(unit)) {
                if (out == outEnd || *out++ != table[unit])
                    return false;
                continue;
            }
            if (unit == u'\r' && i < size && in[i] == u'\n')
                ++i;
            if (outEnd - out < 2 || out[0] != u'\r' || out[1] != u'\n')
                return false;
            out += 2;
        }
    }
    return out == outEnd;
}

std::u16string enginePattern(std::u16string_view boxText, bool restoreQuotes) {
    AnsiText pattern = utf16ToAnsi(withCrLf(boxText));
    if (restoreQuotes)
        pattern = replaceText(pattern, QUOTE_TOKEN, std::string_view("\""), std::nullopt,
                              std::nullopt, true);
    return ansiToUtf16(pattern);
}

const std::array<char16_t, 0x10000>& codePageRoundTrips() {
    return roundTrip();
}

std::vector<std::int32_t> lineBreakOffsets(std::u16string_view text) {
    std::vector<std::int32_t> breaks;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\r' && text[i + 1] == u'\n')
            breaks.push_back(std::int32_t(i));
    }
    return breaks;
}

} // namespace vexlo
