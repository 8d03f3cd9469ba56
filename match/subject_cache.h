// The engine's form of the source text, kept between runs and prepared ahead of them: a run
// over the text it was made from takes it instead of converting megabytes anew.
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexlo {

/// The engine's form of the last subject converted, by a run or a preparation ahead of one:
/// F5 over that text then starts matching at once. Shared by the window thread and the workers.
struct SubjectCache {
    std::mutex mutex;
    std::condition_variable prepared; // signalled when a preparation ends, done or not
    // What the cached text was made from: a version, or (version 0) the text itself, which
    // is kept only then, as holding the mirror's string would make its next edit copy it.
    std::uint64_t version = 0;                                   // guarded by mutex
    QString source;                                              // guarded by mutex
    std::shared_ptr<const std::u16string> text;                  // guarded by mutex
    std::shared_ptr<const std::vector<std::int32_t>> lineBreaks; // guarded by mutex
    std::uint64_t preparing = 0; // version under preparation, 0 for none; guarded by mutex

    /// True when the cached text is the one of source and version. Caller holds mutex.
    bool holds(const QString& source, std::uint64_t version) const {
        if (!text)
            return false;
        if (version != 0)
            return this->version == version;
        return this->version == 0 && this->source.size() == source.size() &&
               (this->source.constData() == source.constData() || this->source == source);
    }
    /// Lets go of the cached text. Caller holds mutex.
    void drop() {
        version = 0;
        source = QString();
        text.reset();
        lineBreaks.reset();
    }
    /// Keeps converted as the text of source and version. Caller holds mutex.
    void keep(const QString& source, std::uint64_t version,
              std::shared_ptr<const std::u16string> converted,
              std::shared_ptr<const std::vector<std::int32_t>> breaks) {
        this->version = version;
        this->source = version != 0 ? QString() : source;
        text = std::move(converted);
        lineBreaks = std::move(breaks);
    }
};

/// A converted subject and the offsets of its CR LF pairs, shared with whoever holds them.
using Converted =
    std::pair<std::shared_ptr<const std::u16string>, std::shared_ptr<const std::vector<std::int32_t>>>;

/// The subject in the engine's form with its line breaks: the cached one when it was made from
/// source (the same version, or for version 0 the same text), after waiting for a preparation
/// of that version under way; else converted now and kept. Nullopt once cancelled is set.
std::optional<Converted> subjectFor(const QString& source, std::uint64_t version,
                                    SubjectCache& cache, const std::atomic<bool>& cancelled);

/// A preparation's whole job: the engine's form of source, kept in cache unless cancelled
/// first; wakes the runs waiting for it either way.
void prepareSubject(const QString& source, std::uint64_t version, SubjectCache& cache,
                    const std::atomic<bool>& cancelled);

} // namespace vexlo
