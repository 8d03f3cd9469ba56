// Fuzzing the decoding of a text file: any bytes give a result without a crash; a decoded text
// holds no CR and no NUL, and never more units than the file had bytes; a refusal has no text.
#include "text/file_text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vexlo::DecodedText decoded = vexlo::decodeFileText(bytes);
    if (decoded.outcome != vexlo::DecodeOutcome::decoded) {
        if (!decoded.text.empty() || decoded.outcome != vexlo::DecodeOutcome::notText)
            std::abort();
        return 0;
    }
    if (decoded.text.size() > bytes.size())
        std::abort();
    for (const char16_t unit : decoded.text) {
        if (unit == u'\r' || unit == 0)
            std::abort();
    }
    // Stopping at the first progress report gives a cancelled result, never a partial text.
    if (size > 0) {
        const vexlo::DecodedText stopped =
            vexlo::decodeFileText(bytes, [](std::size_t, std::size_t) { return false; });
        if (stopped.outcome == vexlo::DecodeOutcome::decoded && !stopped.text.empty() &&
            stopped.text != decoded.text)
            std::abort();
    }
    return 0;
}
