// PagedRows: the view is given the table's rows a page at a time, can be made to take up to any
// row, follows the table's columns and its clearing, and keeps the model contract.
#include "match/match_table.h"
#include "match/paged_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

constexpr int PAGE = PagedRows::PAGE_ROWS;

/// A table of rows one-unit matches over a subject of as many digits.
void fill(MatchTable& table, int rows, int groups = 0) {
    table.setSubject(std::make_shared<const std::u16string>(std::size_t(rows), u'7'));
    MatchBatch batch;
    batch.groups = groups;
    for (int row = 0; row < rows; ++row) {
        for (int g = 0; g <= groups; ++g) {
            batch.offsets.push_back(row);
            batch.offsets.push_back(row + 1);
        }
    }
    table.appendBatch(batch);
}

TEST(PagedRows, ShowsAPageAndFetchesMoreOnRequest) {
    MatchTable table;
    PagedRows paged(&table);
    QAbstractItemModelTester tester(&paged, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int rows = PAGE * 5 + 3;
    fill(table, rows);
    EXPECT_EQ(table.rowCount(), rows);
    ASSERT_EQ(paged.rowCount(), PAGE);
    EXPECT_TRUE(paged.canFetchMore({}));

    // Each fetch hands over as many rows again as the view has, until the table runs out.
    int expected = PAGE;
    while (paged.canFetchMore({})) {
        paged.fetchMore({});
        expected = std::min(rows, expected * 2);
        ASSERT_EQ(paged.rowCount(), expected);
    }
    EXPECT_EQ(paged.rowCount(), rows);
    EXPECT_EQ(paged.data(paged.index(rows - 1, 0), Qt::DisplayRole).toString(),
              QString::number(rows));
}

TEST(PagedRows, RowsArrivingInBatchesFillThePageOnly) {
    MatchTable table;
    PagedRows paged(&table);
    QSignalSpy inserted(&paged, &QAbstractItemModel::rowsInserted);
    table.setSubject(std::make_shared<const std::u16string>(std::size_t(PAGE * 3), u'1'));
    for (int batch = 0; batch < 3; ++batch) {
        MatchBatch rows;
        for (int row = batch * PAGE; row < (batch + 1) * PAGE; ++row)
            rows.offsets.insert(rows.offsets.end(), {row, row + 1});
        table.appendBatch(rows);
    }
    EXPECT_EQ(paged.rowCount(), PAGE);
    EXPECT_EQ(inserted.count(), 1); // the later batches did not reach the view
}

TEST(PagedRows, FetchThroughHandsOverTheRowAndThoseBeforeIt) {
    struct Case {
        int row;
        bool ok;
        int shownAtLeast;
    };
    const int rows = PAGE * 10;
    for (const Case c : {Case{PAGE - 1, true, PAGE}, Case{PAGE, true, PAGE + 1},
                         Case{rows - 1, true, rows}, Case{rows, false, PAGE},
                         Case{-1, false, PAGE}}) {
        MatchTable table;
        PagedRows paged(&table);
        QAbstractItemModelTester tester(&paged,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        fill(table, rows);
        EXPECT_EQ(paged.fetchThrough(c.row), c.ok) << c.row;
        EXPECT_GE(paged.rowCount(), c.shownAtLeast) << c.row;
        EXPECT_LE(paged.rowCount(), rows) << c.row;
        if (c.ok) {
            EXPECT_EQ(paged.data(paged.index(c.row, 0), Qt::DisplayRole).toString(),
                      QString::number(c.row + 1));
        }
    }
}

TEST(PagedRows, FollowsColumnsAndAClearOfTheTable) {
    MatchTable table;
    PagedRows paged(&table);
    QAbstractItemModelTester tester(&paged, QAbstractItemModelTester::FailureReportingMode::Fatal);
    fill(table, PAGE * 3, 2);
    ASSERT_EQ(paged.columnCount(), 4);
    EXPECT_EQ(paged.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), u"子匹配文本2");
    EXPECT_EQ(paged.data(paged.index(5, 2), Qt::DisplayRole).toString(), u"7");
    paged.fetchMore({});
    ASSERT_EQ(paged.rowCount(), PAGE * 2);

    table.clearRows();
    table.keepColumns(2);
    EXPECT_EQ(paged.rowCount(), 0);
    EXPECT_EQ(paged.columnCount(), 2);
    EXPECT_FALSE(paged.canFetchMore({}));

    // A new run starts from one page again, however far the last one was fetched.
    fill(table, PAGE * 3);
    EXPECT_EQ(paged.rowCount(), PAGE);
}

} // namespace
} // namespace vexlo
