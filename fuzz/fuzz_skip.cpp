// Differential fuzzing of the required-literal skip: every pattern over every subject gives
// the same matches, in the same order, with the same groups, with the skip and without it.
// Where a search stops at the engine's limits, the matches both reported must agree.
#include "regex/regex.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Outcome {
    std::vector<std::int32_t> offsets;
    vexlo::ExecStatus status = vexlo::ExecStatus::completed;
};

Outcome run(const std::u16string& pattern, const std::u16string& subject,
            vexlo::RegexOptions options) {
    Outcome out;
    const vexlo::Regex regex = vexlo::Regex::compile(pattern, options);
    int matches = 0;
    out.status = regex.forEachMatch(subject, [&](vexlo::MatchOffsets m) {
        out.offsets.insert(out.offsets.end(), m.begin(), m.end());
        return ++matches < 10000;
    });
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // First byte: options; then the pattern up to a 0x00 byte, the subject after it. Bytes are
    // Latin-1 units, except 0xF0-0xF7: CJK units, 0xF8: the Kelvin sign, 0xF9: the long s.
    const unsigned flags = data[0];
    std::u16string pattern, subject;
    std::u16string* into = &pattern;
    for (std::size_t i = 1; i < size; ++i) {
        const unsigned char c = data[i];
        if (c == 0 && into == &pattern) {
            into = &subject;
            continue;
        }
        char16_t unit = c;
        if (c >= 0xF0 && c <= 0xF7)
            unit = char16_t(0x4E00 + (c - 0xF0));
        else if (c == 0xF8)
            unit = 0x212A;
        else if (c == 0xF9)
            unit = 0x017F;
        *into += unit;
    }
    vexlo::RegexOptions options;
    options.ignoreCase = flags & 1;
    options.multiline = flags & 2;
    options.global = flags & 4;
    options.useJit = flags & 8;
    const Outcome skipped = run(pattern, subject, options);
    options.useLiteralSkip = false;
    const Outcome full = run(pattern, subject, options);

    if (full.status == vexlo::ExecStatus::runaway || skipped.status == vexlo::ExecStatus::runaway) {
        // The time budget is a clock: near it, either search may be the one stopped.
        const std::size_t n = std::min(full.offsets.size(), skipped.offsets.size());
        if (!std::equal(full.offsets.begin(), full.offsets.begin() + std::ptrdiff_t(n),
                        skipped.offsets.begin()))
            std::abort();
        return 0;
    }
    if (skipped.status != full.status || skipped.offsets != full.offsets)
        std::abort();
    return 0;
}
