// The bytes of a text file as the text the source box shows: the encoding decided from a
// byte-order mark or the bytes themselves, every line break one "\n", and what the file had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vexlo {

/// The largest file the program reads, in bytes: 256 MiB. Positions in the boxes and the
/// engine are 32-bit, so a text must stay well below 2^31 UTF-16 units; this cap keeps every
/// file's text below 2^28 units, and its copies in the window within a few gigabytes.
inline constexpr std::uint64_t MAX_TEXT_FILE_BYTES = std::uint64_t(256) << 20;

/// How the bytes were read.
enum class TextEncoding {
    utf8,        // valid UTF-8 without a byte-order mark
    utf8WithBom, // EF BB BF first
    utf16Le,     // FF FE first
    utf16Be,     // FE FF first
    codePage936, // anything else: not valid UTF-8
};

/// The line breaks the file had, before they all became "\n".
enum class LineBreaks {
    none,  // a single line (or nothing)
    crLf,  // only CR LF
    lf,    // only LF
    cr,    // only CR
    mixed, // more than one of the three
};

/// What became of the bytes.
enum class DecodeOutcome {
    decoded,
    notText,   // NUL bytes (UTF-16: NUL units), which no text holds
    tooLarge,  // more than MAX_TEXT_FILE_BYTES
    cancelled, // the progress callback asked to stop
};

struct DecodedText {
    DecodeOutcome outcome = DecodeOutcome::decoded;
    std::u16string text; // decoded only: the text, byte-order mark dropped, breaks as "\n"
    TextEncoding encoding = TextEncoding::utf8;
    LineBreaks lineBreaks = LineBreaks::none;
};

/// Called now and then during a decode with the share done so far (done of total, in steps
/// of the input's bytes); returning false stops the decode.
using DecodeProgress = std::function<bool(std::size_t done, std::size_t total)>;

/// Decodes the bytes of a text file.
///   bytes:    the whole file.
///   progress: may be empty; called every megabyte or so, and never after the result is made.
/// Returns the text with the encoding and the line breaks found, or the outcome that stopped
/// it (the text then empty). A byte-order mark decides the encoding; without one, valid UTF-8
/// is UTF-8 and anything else code page 936 (a bad byte there, or in UTF-8 after a mark,
/// becomes U+FFFD; an odd last byte of UTF-16 becomes U+FFFD). CR LF, a lone LF and a lone CR
/// each become one "\n". The empty file is decoded: an empty UTF-8 text without breaks.
DecodedText decodeFileText(std::string_view bytes, const DecodeProgress& progress = {});

} // namespace vexlo
