// The subject prepared for the engine before F5: a run over the same version takes it, a
// preparation cancelled or overtaken keeps nothing of its text, and a run never lists rows of
// a text other than the one it was given.
#include "match/match_table.h"
#include "match/run.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace vexlo {
namespace {

constexpr int WAIT_MS = 20'000;

struct Ended {
    std::optional<RunEnd> end;
    int rows = -1;
};

/// Runs pattern over subject (named by version) to its end.
Ended runToEnd(MatchRun& run, const QString& pattern, const QString& subject,
               std::uint64_t version) {
    Ended ended;
    RunInputs inputs{pattern, subject, true, false};
    inputs.subjectVersion = version;
    run.start(inputs, RunCallbacks{{}, [&](RunEnd end, int rows) {
                                       ended.end = end;
                                       ended.rows = rows;
                                   }});
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.end.has_value(); }, WAIT_MS));
    return ended;
}

TEST(PreparedSubject, ARunOfTheSameVersionTakesThePreparedText) {
    MatchTable table;
    MatchRun run(table);
    run.prepare(QStringLiteral("a1\nb2"), 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.prepared(7); }, WAIT_MS));
    EXPECT_FALSE(run.prepared(8));
    EXPECT_FALSE(run.prepared(0));

    // The version names the text: the run lists the prepared one, converted with its break.
    const Ended ended = runToEnd(run, QStringLiteral("\\w\\d"), QStringLiteral("zz"), 7);
    EXPECT_EQ(ended.end, RunEnd::listed);
    ASSERT_EQ(ended.rows, 2);
    EXPECT_EQ(table.cellText(1, 1), "b2");
    EXPECT_EQ(table.sourceSpan(1)->start, 3);

    // Another version is converted from the text the run was given.
    const Ended other = runToEnd(run, QStringLiteral("\\w\\d"), QStringLiteral("x9"), 9);
    ASSERT_EQ(other.rows, 1);
    EXPECT_EQ(table.cellText(0, 1), "x9");
    EXPECT_FALSE(run.prepared(7)); // one converted text is kept, not two
    EXPECT_TRUE(run.prepared(9));
}

TEST(PreparedSubject, ANewerPreparationOrACancelLeavesNothingOfTheOlderText) {
    MatchTable table;
    MatchRun run(table);
    // Long enough that cancelling right after the start stops it half-way.
    const QString big = QString(4'000'000, u'x') + QStringLiteral("5");
    run.prepare(big, 1);
    run.cancelPreparation();
    run.prepare(QStringLiteral("q3"), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.prepared(2); }, WAIT_MS));
    EXPECT_FALSE(run.prepared(1));

    // A run of the cancelled version converts its own text and lists its rows.
    const Ended ended = runToEnd(run, QStringLiteral("\\d"), big, 1);
    ASSERT_EQ(ended.rows, 1);
    EXPECT_EQ(table.sourceSpan(0)->start, 4'000'000);
}

// Regression: a run's start joins a preparation that has ended; cancelling it afterwards must
// not reach the worker that is gone (heap corruption under the benchmark).
TEST(PreparedSubject, APreparationJoinedByARunIsNotTouchedAgain) {
    MatchTable table;
    MatchRun run(table);
    run.prepare(QStringLiteral("ab1"), 11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.prepared(11); }, WAIT_MS));
    ASSERT_EQ(runToEnd(run, QStringLiteral("\\d"), QStringLiteral("ab1"), 11).rows, 1);
    run.cancelPreparation();
    run.prepare(QStringLiteral("c2"), 12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.prepared(12); }, WAIT_MS));
    EXPECT_EQ(runToEnd(run, QStringLiteral("\\d"), QStringLiteral("c2"), 12).rows, 1);
}

// An edit taken back gives a new version of the same text: the kept subject serves it, and it
// counts as prepared from then on; a version of another text does not pass for it.
TEST(PreparedSubject, ANewVersionOfTheSameTextTakesTheKeptSubject) {
    MatchTable table;
    MatchRun run(table);
    const QString text = QStringLiteral("a1\nb22");
    run.prepare(text, 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.prepared(20); }, WAIT_MS));
    Ended ended = runToEnd(run, QStringLiteral("\\d+"), QString(text.constData(), text.size()), 21);
    ASSERT_EQ(ended.rows, 2);
    EXPECT_TRUE(run.prepared(21));
    EXPECT_EQ(table.sourceSpan(1)->start, 4);

    ended = runToEnd(run, QStringLiteral("\\d+"), QStringLiteral("a1\nb23"), 22);
    ASSERT_EQ(ended.rows, 2);
    EXPECT_EQ(table.cellText(1, 1), "23");
    EXPECT_FALSE(run.prepared(21));
}

TEST(PreparedSubject, ARunStartedDuringThePreparationWaitsForItAndListsTheText) {
    MatchTable table;
    MatchRun run(table);
    QString text;
    for (int i = 0; i < 200'000; ++i)
        text += QStringLiteral("ab 12\n");
    run.prepare(text, 5);
    const Ended ended = runToEnd(run, QStringLiteral("\\d+"), text, 5);
    EXPECT_EQ(ended.rows, 200'000);
    EXPECT_EQ(table.cellText(199'999, 1), "12");
    // Each "\n" is CR LF to the engine; the editor counts it once.
    EXPECT_EQ(table.sourceSpan(199'999)->start, 199'999 * 6 + 3);
    EXPECT_TRUE(run.prepared(5));
}

} // namespace
} // namespace vexlo
