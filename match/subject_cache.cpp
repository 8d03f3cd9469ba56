// Looking up, converting and keeping the engine's form of the source text.
#include "match/subject_cache.h"

#include "match/engine_text.h"
#include "match/utf16_units.h"

#include <chrono>
#include <exception>

namespace vexlo {

namespace {

// How often a run waiting for a preparation looks at its own cancel flag.
constexpr auto PREPARED_POLL = std::chrono::milliseconds(5);

/// True when kept, the cache's conversion of another version, is the conversion of source too
/// (an edit taken back); the cache then counts it as version's. Checking costs a fraction of
/// converting the text again.
bool sameTextAgain(const QString& source, std::uint64_t version, const Converted& kept,
                   SubjectCache& cache, const std::atomic<bool>& cancelled) {
    if (version == 0 || !kept.first || !isEngineSubjectOf(unitsOf(source), *kept.first, &cancelled))
        return false;
    std::lock_guard lock(cache.mutex);
    if (cache.text == kept.first)
        cache.version = version;
    return true;
}

} // namespace

std::optional<Converted> subjectFor(const QString& source, std::uint64_t version,
                                    SubjectCache& cache, const std::atomic<bool>& cancelled) {
    Converted kept;
    {
        std::unique_lock lock(cache.mutex);
        // A preparation of this very text is under way: its result is nearer than our own.
        while (version != 0 && cache.preparing == version) {
            if (cancelled.load(std::memory_order_relaxed))
                return std::nullopt;
            cache.prepared.wait_for(lock, PREPARED_POLL);
        }
        // Same storage means same text: a QString that is shared is copied before it changes.
        if (cache.holds(source, version))
            return Converted(cache.text, cache.lineBreaks);
        kept = Converted(cache.text, cache.lineBreaks);
    }
    // Another version may still be the same text (an edit taken back).
    if (sameTextAgain(source, version, kept, cache, cancelled))
        return kept;
    kept = {};
    if (cancelled.load(std::memory_order_relaxed))
        return std::nullopt;
    {
        // Another text: the old conversion goes first, so that two never stand side by side.
        std::lock_guard lock(cache.mutex);
        cache.drop();
    }
    std::optional<EngineSubject> converted = engineSubject(unitsOf(source), &cancelled);
    if (!converted)
        return std::nullopt;
    auto text = std::make_shared<const std::u16string>(std::move(converted->text));
    auto lineBreaks =
        std::make_shared<const std::vector<std::int32_t>>(std::move(converted->lineBreaks));
    std::lock_guard lock(cache.mutex);
    cache.keep(source, version, text, lineBreaks);
    return Converted(std::move(text), std::move(lineBreaks));
}

void prepareSubject(const QString& source, std::uint64_t version, SubjectCache& cache,
                    const std::atomic<bool>& cancelled) {
    Converted kept;
    {
        std::lock_guard lock(cache.mutex);
        if (cache.holds(source, version))
            return;
        kept = Converted(cache.text, cache.lineBreaks);
    }
    // The kept text may be this one already (an edit taken back).
    if (sameTextAgain(source, version, kept, cache, cancelled))
        return;
    kept = {};
    {
        std::lock_guard lock(cache.mutex);
        cache.drop();
        cache.preparing = version;
    }
    std::optional<EngineSubject> converted;
    try {
        converted = engineSubject(unitsOf(source), &cancelled);
    } catch (const std::exception&) {
        // Out of memory: the run will try again and tell the user if it fails too.
    }
    {
        std::lock_guard lock(cache.mutex);
        if (cache.preparing == version)
            cache.preparing = 0;
        if (converted && !cancelled.load(std::memory_order_relaxed) && !cache.text)
            cache.keep(source, version,
                       std::make_shared<const std::u16string>(std::move(converted->text)),
                       std::make_shared<const std::vector<std::int32_t>>(
                           std::move(converted->lineBreaks)));
    }
    cache.prepared.notify_all();
}

} // namespace vexlo
