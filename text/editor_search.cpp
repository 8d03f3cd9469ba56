// Each unit of the editor text stands for its code page form (a "\n" for CR LF); the searches
// compare forms, or the bytes of a few thousand units at a time, instead of converting it all.
#include "text/editor_search.h"

#include "text/codepage.h"

#include <algorithm>
#include <string>
#include <vector>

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

std::uint16_t formAt(const Forms& forms, char16_t unit) {
    return unit == u'\n' ? CR_LF_FORM : forms[unit];
}

/// Appends the bytes of form to out.
void appendForm(std::string& out, std::uint16_t form) {
    if (form >= 0x100)
        out.push_back(char(form >> 8));
    out.push_back(char(form & 0xFF));
}

int formLength(std::uint16_t form) {
    return form >= 0x100 ? 2 : 1;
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
    const long long length = (long long)needle.size();
    for (long long at = limit - length; at >= 0; --at) {
        if (formAt(forms, text[std::size_t(at)]) != needle[0])
            continue;
        long long k = 1;
        while (k < length && formAt(forms, text[std::size_t(at + k)]) == needle[std::size_t(k)])
            ++k;
        if (k == length)
            return CharPos(at);
    }
    return -1;
}

CharPos nthOccurrenceInEditorText(std::u16string_view text, std::string_view match, int n) {
    if (n < 1)
        return 0;
    if (match.empty())
        return -1;
    const Forms& forms = codePageForms();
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
        for (std::size_t i = from; i < to; ++i)
            appendForm(bytes, formAt(forms, text[i]));
        // The kept bytes are too few to hold an occurrence of their own: none is counted twice.
        const std::string_view chunk(bytes);
        for (std::size_t at = 0;; ++at) {
            at = chunk.find(match, at);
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
    long long offset = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (offset >= target)
            return CharPos(i);
        offset += formLength(formAt(forms, text[i]));
    }
    return CharPos(text.size());
}

} // namespace vexlo
