// Decoding a text file: a megabyte at a time, so that progress can be told and a cancel heard,
// cutting only where no character is split (UTF-8 before a lead byte, code page 936 after a
// byte that is never the second of a pair).
#include "text/file_text.h"

#include "text/codepage.h"

#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>

namespace vexlo {
namespace {

constexpr std::size_t CHUNK_BYTES = std::size_t(1) << 20;
// In code page 936 a second byte is 0x40 or above, so a byte below it always ends a character.
constexpr unsigned char LOWEST_SECOND_BYTE = 0x40;

/// Reports progress over one input and remembers a request to stop.
class Tracker {
  public:
    Tracker(const DecodeProgress& progress, std::size_t total)
        : progress_(progress), total_(total) {}

    /// done of the input is through; false once the caller asked to stop.
    bool step(std::size_t done) {
        if (!stopped_ && progress_) {
            stopped_ = !progress_(std::min(done, total_), total_);
        }
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

  private:
    const DecodeProgress& progress_;
    std::size_t total_;
    bool stopped_ = false;
};

DecodedText stoppedBy(DecodeOutcome outcome) {
    DecodedText result;
    result.outcome = outcome;
    return result;
}

// End of the UTF-8 chunk that starts at from: at most CHUNK_BYTES on, moved back in front of
// the lead byte of a character the cut would split.
std::size_t utf8ChunkEnd(std::string_view bytes, std::size_t from) {
    std::size_t end = std::min(bytes.size(), from + CHUNK_BYTES);
    if (end == bytes.size()) {
        return end;
    }
    for (int back = 0; back < 3 && end > from + 1 && U8_IS_TRAIL(bytes[end]); ++back) {
        --end;
    }
    return end;
}

// Appends the UTF-8 of body to out. strict: stops at the first ill-formed sequence and returns
// false (out then holds part of the text); otherwise each ill-formed sequence becomes U+FFFD.
// failedAt tells how far a strict decode got.
bool appendUtf8(std::string_view body, bool strict, std::u16string& out, Tracker& tracker,
                std::size_t base, std::size_t& failedAt) {
    for (std::size_t from = 0; from < body.size();) {
        const std::size_t end = utf8ChunkEnd(body, from);
        const std::size_t length = end - from;
        const std::size_t old = out.size();
        out.resize(old + length); // a byte gives at most one unit
        int32_t written = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strFromUTF8WithSub(out.data() + old, int32_t(length), &written, body.data() + from,
                             int32_t(length), strict ? U_SENTINEL : 0xFFFD, nullptr, &err);
        if (U_FAILURE(err)) {
            out.resize(old);
            failedAt = from;
            return false;
        }
        out.resize(old + std::size_t(written));
        from = end;
        if (!tracker.step(base + from)) {
            return true;
        }
    }
    return true;
}

// Appends the code page 936 text of bytes to out; progress runs from base to the end.
void appendCodePage936(std::string_view bytes, std::u16string& out, Tracker& tracker,
                       std::size_t base, std::size_t total) {
    const auto endsCharacter = [](char c) {
        return static_cast<unsigned char>(c) < LOWEST_SECOND_BYTE;
    };
    for (std::size_t from = 0; from < bytes.size();) {
        std::size_t end = std::min(bytes.size(), from + CHUNK_BYTES);
        if (end < bytes.size()) {
            // After the last byte in the chunk that ends a character, or the next one after it.
            const auto chunk = bytes.substr(from, end - from);
            const auto last = std::find_if(chunk.rbegin(), chunk.rend(), endsCharacter);
            if (last != chunk.rend()) {
                end = from + std::size_t(chunk.rend() - last);
            } else {
                const auto next =
                    std::find_if(bytes.begin() + std::ptrdiff_t(end), bytes.end(), endsCharacter);
                end = next == bytes.end() ? bytes.size() : std::size_t(next - bytes.begin()) + 1;
            }
        }
        out += ansiToUtf16(bytes.substr(from, end - from));
        from = end;
        // Mapped onto what is left of the whole after base.
        if (!tracker.step(base +
                          (from * (total - base)) / std::max<std::size_t>(1, bytes.size()))) {
            return;
        }
    }
}

// Appends the UTF-16 units of body (an odd last byte becomes U+FFFD); false at a NUL unit.
bool appendUtf16(std::string_view body, bool bigEndian, std::u16string& out, Tracker& tracker,
                 std::size_t base) {
    const std::size_t units = body.size() / 2;
    out.reserve(units + 1);
    const auto* b = reinterpret_cast<const unsigned char*>(body.data());
    const int high = bigEndian ? 0 : 1;
    for (std::size_t from = 0; from < units;) {
        const std::size_t end = std::min(units, from + CHUNK_BYTES / 2);
        for (std::size_t i = from; i < end; ++i) {
            const auto unit = char16_t((b[2 * i + high] << 8) | b[2 * i + 1 - high]);
            if (unit == 0) {
                return false;
            }
            out.push_back(unit);
        }
        from = end;
        if (!tracker.step(base + 2 * from)) {
            return true;
        }
    }
    if (body.size() % 2 != 0) {
        out.push_back(u'\uFFFD');
    }
    return true;
}

// Turns each CR LF, lone CR and lone LF of text into one "\n", in place; says which it saw.
LineBreaks unifyLineBreaks(std::u16string& text) {
    std::size_t crLf = 0;
    std::size_t lf = 0;
    std::size_t cr = 0;
    std::size_t out = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n') {
                ++crLf;
                ++i;
            } else {
                ++cr;
            }
            text[out++] = u'\n';
        } else {
            lf += c == u'\n' ? 1 : 0;
            text[out++] = c;
        }
    }
    text.resize(out);
    const int kinds = (crLf > 0) + (lf > 0) + (cr > 0);
    if (kinds == 0) {
        return LineBreaks::none;
    }
    if (kinds > 1) {
        return LineBreaks::mixed;
    }
    return crLf > 0 ? LineBreaks::crLf : lf > 0 ? LineBreaks::lf : LineBreaks::cr;
}

bool startsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

} // namespace

DecodedText decodeFileText(std::string_view bytes, const DecodeProgress& progress) {
    if (bytes.size() > MAX_TEXT_FILE_BYTES) {
        return stoppedBy(DecodeOutcome::tooLarge);
    }
    Tracker tracker(progress, bytes.size());
    DecodedText result;
    std::u16string& text = result.text;

    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        const bool bigEndian = bytes[0] == '\xFE';
        result.encoding = bigEndian ? TextEncoding::utf16Be : TextEncoding::utf16Le;
        if (!appendUtf16(bytes.substr(2), bigEndian, text, tracker, 2)) {
            return stoppedBy(DecodeOutcome::notText);
        }
    } else if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) {
        return stoppedBy(DecodeOutcome::notText);
    } else if (startsWith(bytes, "\xEF\xBB\xBF")) {
        result.encoding = TextEncoding::utf8WithBom;
        text.reserve(bytes.size());
        std::size_t failedAt = 0;
        appendUtf8(bytes.substr(3), false, text, tracker, 3, failedAt);
    } else {
        text.reserve(bytes.size());
        std::size_t failedAt = 0;
        if (!appendUtf8(bytes, true, text, tracker, 0, failedAt)) {
            // Not UTF-8: read anew as code page 936, progress going on from where UTF-8 failed.
            result.encoding = TextEncoding::codePage936;
            text.clear();
            appendCodePage936(bytes, text, tracker, failedAt, bytes.size());
        }
    }
    if (tracker.stopped()) {
        return stoppedBy(DecodeOutcome::cancelled);
    }
    result.lineBreaks = unifyLineBreaks(text);
    return result;
}

} // namespace vexlo
