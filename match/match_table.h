// MatchTable: the result table's model. Keeps the run's subject once and every match as
// offsets into it; cell texts are built when the view or cellText asks for them.
#pragma once

#include "text/ansi_text.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

/// A stretch of the source text in editor units (a line break counts one character).
struct SourceSpan {
    CharPos start;
    CharPos length;
};

/// The rows present at one moment, readable from any thread while the table goes on (rows
/// are only ever appended; a cleared table lets go of its chunks, the snapshot keeps them).
struct TableSnapshot {
    std::shared_ptr<const std::u16string> subject; // null: every text cell is empty
    std::shared_ptr<const std::vector<std::int32_t>> lineBreaks; // CR of every CR LF
    std::vector<std::shared_ptr<const std::int32_t[]>> chunks;
    int rows = 0;
    int groups = 0;
    int stride = 2;    // offsets a row: 2 * (groups + 1)
    int chunkRows = 1; // rows a chunk

    /// Offsets of row (stride values: start and end of the match, then of each group, -1
    /// for a group that took no part). row must be in 0..rows-1.
    const std::int32_t* rowOffsets(int row) const {
        return chunks[std::size_t(row / chunkRows)].get() +
               std::size_t(row % chunkRows) * std::size_t(stride);
    }
    /// The subject units of group (0: the whole match) of row; empty when unset.
    std::u16string_view cellUnits(int row, int group) const;
};

/// Matches found by a run, handed from the worker to the window thread in one piece.
struct MatchBatch {
    int groups = 0;                     // capturing groups of the pattern
    std::vector<std::int32_t> offsets;  // 2 * (groups + 1) per match, UTF-16 units, -1 unset
};

class MatchTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MatchTable(QObject* parent = nullptr);

    // The table operations the commands use (rows and columns 0-based).
    void clearRows();
    int columnCount(const QModelIndex& parent = {}) const override;
    void deleteColumn(int column);
    /// Deletes every column from count on, with one removal (one by one, a view lays its
    /// header out again for each); nothing when there are count columns or fewer.
    void keepColumns(int count);
    /// Adds a left-aligned column after the last one; returns its index.
    int appendColumn(const QString& title, int width);
    /// The whole text of a cell in code page 936; empty when the cell does not exist.
    AnsiText cellText(int row, int column) const;
    /// Width in pixels a column was created with.
    int columnWidth(int column) const;

    /// The subject the next batches index into (UTF-16, line breaks as CR LF); null for none,
    /// which leaves every text cell empty. Finds the subject's CR LF pairs itself.
    void setSubject(std::shared_ptr<const std::u16string> subject);
    /// As above with lineBreaks, the ascending offsets of the CR of every CR LF pair of
    /// subject, worked out beforehand (the match run does it on its worker).
    void setSubject(std::shared_ptr<const std::u16string> subject,
                    std::vector<std::int32_t> lineBreaks);
    /// As above, sharing lineBreaks with whoever made them (null: none).
    void setSubject(std::shared_ptr<const std::u16string> subject,
                    std::shared_ptr<const std::vector<std::int32_t>> lineBreaks);
    /// Appends every match of batch as rows, with one row insertion; adds the group columns
    /// the table lacks first. A batch whose group count differs from the rows already in the
    /// table, or whose offsets are not whole matches, is ignored.
    void appendBatch(const MatchBatch& batch);
    /// Where row's match lies in the source text, in editor units; nullopt for no such row.
    std::optional<SourceSpan> sourceSpan(int row) const;
    /// Where group (1-based; 0 is the whole match) of row lies, in editor units; nullopt for
    /// no such row or group, or a group that took no part.
    std::optional<SourceSpan> groupSpan(int row, int group) const;
    /// The last row whose match starts at or before editor position pos; -1 when none does.
    /// A binary search: rows are in the order of their start in the text.
    int rowAtOrBefore(CharPos pos) const;
    /// Number of capturing groups of the rows listed (0 when there are none).
    int groupCount() const { return groups_; }
    /// The rows present now, for reading off the window thread.
    TableSnapshot snapshot() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Column {
        QString title;
        int width = 0;
    };

    const std::int32_t* rowOffsets(int row) const;
    /// The subject units of match (group 0) or group g of row; empty when unset or invalid.
    std::u16string_view cellUnits(int row, int group) const;
    CharPos editorPosition(std::int32_t offset) const;
    /// The subject offset of editor position pos (the inverse of editorPosition).
    std::int32_t subjectOffset(CharPos pos) const;

    // Everything below lives on the thread of the model (the window thread).
    std::vector<Column> columns_;
    std::shared_ptr<const std::u16string> subject_;
    // Offsets of the CR of each CR LF, ascending; never null.
    std::shared_ptr<const std::vector<std::int32_t>> lineBreaks_;
    // Rows as offsets, stride_ values a row, in chunks of chunkRows_ rows, so that appending
    // never moves or copies what is stored already.
    std::vector<std::shared_ptr<std::int32_t[]>> chunks_;
    int groups_ = 0;
    int stride_ = 2;
    int chunkRows_ = 1;
    int rows_ = 0;
};

} // namespace vexlo
