// Ingredient lines of the older recipe program: the memo's lines and their
// split into amount, measure and name.
#include "import/legacy_lines.h"

#include <QTest>

// Checks the two steps that turn a memo into ingredients: linesOf cuts the text into trimmed
// lines, and Split divides one line into amount, measure and name. Split does not know the
// measures itself but asks the function it is given, so the rows hold without a database.
class TestLegacyLines : public QObject {
    Q_OBJECT

private slots:
    void lines_split_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("name");
        QTest::newRow("two spaces before the measure") << "1 1/2  cup flour"
                                                       << "1 1/2"
                                                       << "cup"
                                                       << "flour";
        QTest::newRow("no measure word") << "2 large eggs"
                                         << "2"
                                         << ""
                                         << "large eggs";
        QTest::newRow("no amount") << "salt"
                                   << ""
                                   << ""
                                   << "salt";
        QTest::newRow("only an amount") << "12"
                                        << "12"
                                        << ""
                                        << "";
        // Unlike 12 above, a line of one character is taken as a name even when it is a digit.
        QTest::newRow("one character") << "2"
                                       << ""
                                       << ""
                                       << "2";
        QTest::newRow("measure in other case") << "1 Cup sugar"
                                               << "1"
                                               << ""
                                               << "Cup sugar";
        // The amount takes 12 of the thirteen ones. The last one starts the rest, so the word
        // tested as a measure is 1, not cup, and everything left becomes the name.
        QTest::newRow("amount cut at 12") << "1111111111111 cup x"
                                          << "111111111111"
                                          << ""
                                          << "1 cup x";
        // A measure needs something after it; with nothing left, the word itself becomes the name.
        QTest::newRow("measure without a rest") << "3 cup"
                                                << "3"
                                                << ""
                                                << "cup";
        QTest::newRow("blanks around") << "   .5   tsp   salt  "
                                       << ".5"
                                       << "tsp"
                                       << "salt";
    }
    void lines_split() {
        QFETCH(QString, line);
        // Knows just two measures and compares exactly, which is why Cup with a capital is not
        // one.
        const LegacyLine split = LegacyLines::Split(
            line, [](const QString& word) { return word == "cup" || word == "tsp"; });
        QTEST(split.amount, "amount");
        QTEST(split.measure, "measure");
        QTEST(split.name, "name");
    }

    void the_memo_gives_one_trimmed_item_per_line() {
        const QString sixty(60, 'x');
        // Both kinds of line end are accepted, and the one closing the text adds no empty item.
        QCOMPARE(LegacyLines::linesOf("  1 cup flour \r\n2 eggs\n" + sixty + "\r\n"),
                 (QStringList{"1 cup flour", "2 eggs", sixty}));
        QCOMPARE(LegacyLines::linesOf(QString()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestLegacyLines)
#include "tst_legacy_lines.moc"
