// The engine's ASCII sets, its character escapes, and PCRE2 spellings of characters and
// classes, as the parser and the translator use them.
#include "regex/escapes.h"

namespace vexlo::escapes {
namespace {

bool isAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isAsciiAlnum(char16_t c) {
    return isAsciiLetter(c) || isDigit(c);
}

int hexValue(char16_t c) {
    if (isDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Writes lowercase hex digits with leading zeros dropped but always at least one digit: 0x0A gives
// "\x{a}", 0 gives "\x{0}" and 0x2D gives "\x{2d}".
void appendHexEscape(std::u16string& out, char16_t c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    appendAscii(out, "\\x{");
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int d = (c >> shift) & 0xF;
        if (d != 0 || started || shift == 0) {
            out += char16_t(kDigits[d]);
            started = true;
        }
    }
    out += u'}';
}

/// A character inside a PCRE2 class, where [ ] \ ^ - and POSIX brackets would be special.
void appendClassChar(std::u16string& out, char16_t c) {
    // Only letters, digits, '_' and non-ASCII units go in as they are; every other ASCII unit is
    // hex-escaped, so '-' or ']' can never act as a range dash or close the class.
    if (isAsciiAlnum(c) || c == u'_' || c >= 0x80)
        out += c;
    else
        appendHexEscape(out, c);
}

} // namespace

const Ranges& digitSet() {
    static const Ranges set{{u'0', u'9'}};
    return set;
}

// The ranges are sorted and disjoint, as complement requires.
const Ranges& wordSet() {
    static const Ranges set{{u'0', u'9'}, {u'A', u'Z'}, {u'_', u'_'}, {u'a', u'z'}};
    return set;
}

const Ranges& spaceSet() {
    static const Ranges set{{0x09, 0x0D}, {0x20, 0x20}}; // tab LF VT FF CR, blank
    return set;
}

// Expects sorted, disjoint ranges. next is unsigned, so a final range ending at 0xFFFF sets it to
// 0x10000 and adds no tail; digitSet gives {0, 0x2F} and {0x3A, 0xFFFF}.
Ranges complement(const Ranges& sorted) {
    Ranges out;
    unsigned next = 0;
    for (const Range& r : sorted) {
        if (r.first > next)
            out.push_back({char16_t(next), char16_t(r.first - 1)});
        next = r.last + 1u;
    }
    if (next <= 0xFFFF)
        out.push_back({char16_t(next), char16_t(0xFFFF)});
    return out;
}

bool setOfEscape(char16_t letter, const Ranges*& set, bool& negated) {
    switch (letter) {
    case u'd':
    case u'D':
        set = &digitSet();
        break;
    case u'w':
    case u'W':
        set = &wordSet();
        break;
    case u's':
    case u'S':
        set = &spaceSet();
        break;
    default:
        return false;
    }
    // The uppercase letters D, W and S all lie below 'a', so they mark the negated sets.
    negated = letter < u'a';
    return true;
}

// i starts on the letter after the backslash and ends past everything consumed.
char16_t characterEscape(std::u16string_view p, std::size_t& i) {
    const char16_t c = p[i];
    switch (c) {
    case u'f':
        ++i;
        return 0x0C;
    case u'n':
        ++i;
        return 0x0A;
    case u'r':
        ++i;
        return 0x0D;
    case u't':
        ++i;
        return 0x09;
    case u'v':
        ++i;
        return 0x0B;
    case u'x':
    case u'u': {
        const std::size_t digits = c == u'x' ? 2 : 4;
        unsigned value = 0;
        for (std::size_t k = 1; k <= digits; ++k) {
            const int d = i + k < p.size() ? hexValue(p[i + k]) : -1;
            if (d < 0) {
                ++i;
                return c; // not exactly that many hex digits: the letter itself
            }
            value = value * 16 + unsigned(d);
        }
        i += digits + 1;
        return char16_t(value);
    }
    case u'c':
        if (i + 1 < p.size() && isAsciiLetter(p[i + 1])) {
            i += 2;
            // A control letter gives its code modulo 32, so both \cJ (0x4A) and \cj (0x6A) give
            // 10.
            return char16_t(p[i - 1] % 32);
        }
        ++i;
        return c;
    default:
        ++i;
        return c;
    }
}

// i starts on a digit the caller has already checked as octal. A third digit is taken only after a
// first digit of 0 to 3, which keeps the value at or below 0377: "\101" gives 65, while "\477"
// takes two digits for 39.
char16_t octalEscape(std::u16string_view p, std::size_t& i) {
    std::size_t digits = 1;
    if (i + 1 < p.size() && isOctal(p[i + 1])) {
        digits = 2;
        if (p[i] <= u'3' && i + 2 < p.size() && isOctal(p[i + 2]))
            digits = 3;
    }
    unsigned value = 0;
    for (std::size_t k = 0; k < digits; ++k)
        value = value * 8 + unsigned(p[i + k] - u'0');
    i += digits;
    return char16_t(value);
}

// start is the backslash and end is past the escape, so a span of 2 means only the letter was
// taken.
void warnCharacterEscape(std::u16string_view p, std::size_t start, std::size_t end,
                         std::vector<SyntaxWarningAt>& warnings) {
    const char16_t c = p[start + 1];
    const bool bare = end - start == 2; // the letter alone, nothing after it taken
    if ((c == u'x' || c == u'u') && bare) {
        warnings.push_back({SyntaxWarning::shortHexEscape, int(start), int(end)});
        return;
    }
    static constexpr std::u16string_view kMeaningful = u"fnrtvxu";
    // Warns about letters that have no meaning here (anything outside f n r t v x u), about \c
    // with no control letter after it, and about \8 and \9.
    const bool plain = (isAsciiLetter(c) && kMeaningful.find(c) == std::u16string_view::npos &&
                        (c != u'c' || bare)) ||
                       c == u'8' || c == u'9';
    if (plain)
        warnings.push_back({SyntaxWarning::letterEscape, int(start), int(end)});
}

// Each byte is widened to one unit, so only ASCII input comes out as the same characters.
void appendAscii(std::u16string& out, std::string_view ascii) {
    out.append(ascii.begin(), ascii.end());
}

void appendNumber(std::u16string& out, int n) {
    appendAscii(out, std::to_string(n));
}

// Printable ASCII punctuation is written as a backslash and the character, which PCRE2 takes
// literally; the space, control units and DEL become hex escapes.
void appendLiteral(std::u16string& out, char16_t c) {
    if (isAsciiAlnum(c) || c >= 0x80) {
        out += c;
    } else if (c > 0x20 && c < 0x7F) {
        out += u'\\';
        out += c;
    } else {
        appendHexEscape(out, c);
    }
}

// Ranges are written in the order given, and a range of one unit is written without a '-'.
void appendClass(std::u16string& out, const Ranges& ranges, bool negated) {
    out += u'[';
    if (negated)
        out += u'^';
    for (const Range& r : ranges) {
        appendClassChar(out, r.first);
        if (r.last != r.first) {
            out += u'-';
            appendClassChar(out, r.last);
        }
    }
    out += u']';
}

} // namespace vexlo::escapes
