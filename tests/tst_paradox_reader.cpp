// The reader of the older program's Paradox tables: records and memos with
// and without a password, and damaged files that must fail cleanly.
#include "import/legacy_recipes.h"
#include "import/paradox_memo.h"
#include "legacy_fixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// Every open but the one in the wrong password row uses this, even on a folder written without a
// password, so a password that isn't needed must do no harm.
const QString Password = QStringLiteral("72906");

// Makes 2300 characters: 9 lines of 25, 71 lines of 27 and 79 line breaks of 2. A single arg(i)
// fills both places, as in "12 cup ingredient number 12".
QString longMemo() {
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines << QStringLiteral("%1 cup ingredient number %1").arg(i);
    return lines.join(QStringLiteral("\r\n")); // well over a shared block's limit
}

// The ids are out of numeric order on purpose of the checks below, which expect table order, 7
// before 3. The curly apostrophe and the accent exercise the character conversion.
const QList<FixtureCookbook> Cookbooks = {{7, QStringLiteral("Grandma’s Café")},
                                          {3, QStringLiteral("Weeknights")}};

// The four memos take different paths: several lines with accents, a text short enough to stay in
// the record, one too long for a shared block, and none at all. Toast, of cookbook 3, sits among
// the recipes of cookbook 7, so recipesOf has to filter and can't just take a run of neighbours.
QList<FixtureRecipe> recipes() {
    return {
        {7, QStringLiteral("Crêpes"), QStringLiteral("4"),
         QStringLiteral("1 1/2  cup flour\r\n2 large eggs\r\nsalt\r\n1 cup crème fraîche – cold")},
        {3, QStringLiteral("Toast"), QStringLiteral("1"), QStringLiteral("1 slice bread")},
        {7, QStringLiteral("Big Stew"), QStringLiteral("12"), longMemo()},
        {7, QStringLiteral("Plain"), QStringLiteral(""), QString()},
    };
}

// Keeps the order of the list, so comparing names checks the order of the recipes too.
QStringList names(const QList<SourceRecipe>& list) {
    QStringList result;
    for (const SourceRecipe& recipe : list)
        result << recipe.name;
    return result;
}
} // namespace

// Writes small Paradox folders with LegacyFixture and reads them back through LegacyRecipes, or
// straight through ParadoxMemoFile. The usual path is open, then collections, then recipesOf with
// a cookbook's id, then ingredientText with a recipe from that list. Damage to the table or its
// header makes open fail with a reason, while a bad memo pointer costs only that recipe's text.
// Two loops with fixed seeds then feed scrambled bytes through the same calls.
class TestParadoxReader : public QObject {
    Q_OBJECT

private:
    // The caller owns the temporary folder and must keep it alive as long as the returned path is
    // used. A failed write ends the program through qFatal, since QVERIFY returns without a value
    // and so can't stand in a function that returns a string.
    QString writeFolder(QTemporaryDir& dir, const QString& password,
                        const QList<FixtureRecipe>& list = recipes()) {
        QString error;
        if (!LegacyFixture::write(dir.path(), Cookbooks, list, password, &error))
            qFatal("%s", qPrintable(error));
        return dir.path();
    }

private slots:
    void reads_cookbooks_recipes_and_memos_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("with a password") << Password;
        QTest::newRow("without a password") << QString();
    }
    void reads_cookbooks_recipes_and_memos() {
        QFETCH(QString, password);
        QTemporaryDir dir;
        const QString folder = writeFolder(dir, password);
        QFile memoFile(dir.filePath("recipe.MB"));
        QVERIFY(memoFile.open(QIODevice::ReadOnly));
        // The long memo's words can be found in the raw file only when it was written without a
        // password. This proves that the other row really reads encrypted data.
        QCOMPARE(memoFile.readAll().contains("ingredient number"), password.isEmpty());
        // The older program's files may carry upper-case names.
        QVERIFY(QFile::rename(dir.filePath("cookbook.db"), dir.filePath("COOKBOOK.DB")));
        LegacyRecipes legacy;
        QString error;
        QVERIFY2(legacy.open(folder, Password, &error), qPrintable(error));
        QCOMPARE(legacy.collections().size(), 2);
        // Cookbooks come in the order of the table, not sorted by id, and ids are handed out as
        // text.
        QCOMPARE(legacy.collections()[0].id, QStringLiteral("7"));
        QCOMPARE(legacy.collections()[0].title, QStringLiteral("Grandma’s Café"));
        const QList<SourceRecipe> seventh = legacy.recipesOf(QStringLiteral("7"));
        QCOMPARE(names(seventh), QStringList({"Crêpes", "Big Stew", "Plain"}));
        QCOMPARE(seventh[0].servings, QStringLiteral("4"));
        // An empty servings field gives an empty string, not a zero.
        QCOMPARE(seventh[2].servings, QString());
        QCOMPARE(legacy.ingredientText(seventh[0]),
                 QStringLiteral(
                     "1 1/2  cup flour\r\n2 large eggs\r\nsalt\r\n1 cup crème fraîche – cold"));
        // Too long for a shared block, so this checks the path for memos with storage of their
        // own, down to the last line.
        QCOMPARE(legacy.ingredientText(seventh[1]), longMemo());
        QCOMPARE(legacy.ingredientText(seventh[2]), QString());
        const QList<SourceRecipe> third = legacy.recipesOf(QStringLiteral("3"));
        QCOMPARE(names(third), QStringList({"Toast"}));
        QCOMPARE(legacy.ingredientText(third[0]),
                 QStringLiteral("1 slice bread")); // in the record
        // An unknown cookbook id gives an empty list and is no error.
        QVERIFY(legacy.recipesOf(QStringLiteral("99")).isEmpty());
    }

    void opening_never_writes_the_files() {
        QTemporaryDir dir;
        const QString folder = writeFolder(dir, Password);
        // The bytes of each file are kept under its name for the comparison after opening.
        QHash<QString, QByteArray> before;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            before[name] = file.readAll();
            // With write permission gone, a reader that asks for write access would normally fail
            // to open at all, and the byte comparison catches any change that still gets through.
            QVERIFY(QFile::setPermissions(file.fileName(), QFile::ReadOwner));
        }
        LegacyRecipes legacy;
        // The error pointer may be null when the caller wants no reason.
        QVERIFY(legacy.open(folder, Password, nullptr));
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QFile file(dir.filePath(it.key()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), it.value());
        }
    }

    void damaged_folders_are_refused_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // The first column picks the damage done in the test below, the second is the exact
        // message expected, which starts with the name of the file at fault.
        QTest::newRow("wrong password") << "password"
                                        << "recipe.db: wrong password";
        QTest::newRow("recipe table cut short")
            << "cut db"
            << "recipe.db: data block 1 lies beyond the end of the file";
        QTest::newRow("memo file cut mid-chunk") << "cut mb"
                                                 << "recipe.MB: the memo file is cut short";
        QTest::newRow("data blocks in a loop")
            << "loop"
            << "recipe.db: the data blocks run in a loop at block 1";
        QTest::newRow("cookbook table missing") << "no cookbooks"
                                                << "cookbook.db: No such file or directory";
        QTest::newRow("empty recipe table")
            << "empty db"
            << "recipe.db: the file is too short for a table header";
        QTest::newRow("table name without its end")
            << "unterminated name"
            << "recipe.db: the table name in the header has no end";
    }
    void damaged_folders_are_refused() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString folder = writeFolder(dir, Password);
        const QString db = dir.filePath("recipe.db");
        QString password = Password;
        // Each branch spoils one thing in a folder that is otherwise good, so the message can come
        // only from that damage. A key without a branch would leave the folder whole, and the test
        // would then fail because open succeeds.
        if (damage == "password")
            password = QStringLiteral("72907");
        else if (damage == "cut db")
            QVERIFY(LegacyFixture::cutFile(db, QFileInfo(db).size() - 100));
        else if (damage == "cut mb")
            QVERIFY(LegacyFixture::cutFile(dir.filePath("recipe.MB"), 4096 + 100));
        else if (damage == "loop")
            QVERIFY(LegacyFixture::loopFirstBlock(db, Password));
        else if (damage == "no cookbooks")
            QVERIFY(QFile::remove(dir.filePath("cookbook.db")));
        else if (damage == "empty db")
            QVERIFY(LegacyFixture::cutFile(db, 0));
        else if (damage == "unterminated name")
            QVERIFY(LegacyFixture::unterminateTableName(db));
        LegacyRecipes legacy;
        QString error;
        // The loop row also checks that reading ends: blocks that lead back to an earlier one must
        // be noticed, not followed for ever.
        QVERIFY(!legacy.open(folder, password, &error));
        QCOMPARE(error, reason);
        // A failed open must not leave the reader half open.
        QVERIFY(!legacy.isOpen());
    }

    // A memo that cannot be read leaves that recipe without lines; the rest read.
    void unreadable_memos_read_as_empty() {
        QTemporaryDir dir;
        QList<FixtureRecipe> list = recipes();
        // Must be set before the folder is written. Only the first recipe, Crêpes, gets the bad
        // pointer.
        list[0].pointerPastEnd = true;
        const QString folder = writeFolder(dir, Password, list);
        LegacyRecipes legacy;
        // Opening still succeeds, so a bad memo pointer shows up only when that memo is asked for.
        QVERIFY(legacy.open(folder, Password, nullptr));
        const QList<SourceRecipe> seventh = legacy.recipesOf(QStringLiteral("7"));
        QCOMPARE(legacy.ingredientText(seventh[0]), QString());
        QCOMPARE(legacy.ingredientText(seventh[1]), longMemo());

        // A memo file cut at a block boundary: the memos beyond it are gone.
        QVERIFY(LegacyFixture::cutFile(dir.filePath("recipe.MB"), ParadoxMemoFile::kBlock * 2));
        // The same object is opened again on the shortened file, and the recipes are fetched
        // afresh. A cut at a block boundary still opens, unlike the cut inside a chunk, which is
        // refused; the long memo then reads as empty.
        QVERIFY(legacy.open(folder, Password, nullptr));
        QCOMPARE(legacy.ingredientText(legacy.recipesOf(QStringLiteral("7"))[1]), QString());
    }

    // Fixed-seed fuzzing of the memo reader: random record pointers and a
    // scrambled memo file must give text or an error, never a read outside.
    void memo_reader_survives_random_input() {
        QTemporaryDir dir;
        // Written without a password, so the bytes of the file can be scrambled and handed
        // straight to load.
        writeFolder(dir, QString());
        QFile file(dir.filePath("recipe.MB"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pristine = file.readAll();
        // A fixed seed gives the same rounds on every run, so a failing round can be repeated.
        QRandomGenerator random(20261215);
        int read = 0;
        for (int round = 0; round < 2000; ++round) {
            QByteArray memoFile = pristine;
            // The upper bound is exclusive: 1 to 15 bytes are overwritten, in a copy made anew
            // each round, so damage doesn't pile up.
            for (int flips = random.bounded(1, 16); flips > 0; --flips)
                memoFile[random.bounded(int(memoFile.size()))] = char(random.bounded(256));
            ParadoxMemoFile memo;
            // Refusing the scrambled file is a valid outcome, and there is nothing to look up
            // then.
            if (!memo.load(memoFile, 0, nullptr))
                continue;
            // Stands for the memo field of a record: the block pointer is written at byte 20 and
            // the length at byte 24. Even rounds point at block 1, 2 or 3 with a low part from 0
            // to 69; odd rounds keep the random pointer.
            char field[30];
            for (char& byte : field)
                byte = char(random.bounded(256));
            // Often aim at a real block so the checks past the first are reached.
            if (round % 2 == 0)
                qToLittleEndian<quint32>(quint32(ParadoxMemoFile::kBlock * random.bounded(1, 4)) |
                                             quint32(random.bounded(70)),
                                         field + 20);
            // Set in every round: a random 32-bit length would nearly always be far larger than
            // the file, and would hide the later checks.
            qToLittleEndian<quint32>(quint32(random.bounded(1, 5000)), field + 24);
            QString error;
            const std::optional<QByteArray> text = memo.Memo(field, sizeof field, &error);
            // A lookup may fail, but not silently: without text there must be a reason.
            QVERIFY(text || !error.isEmpty());
            read += text ? 1 : 0;
        }
        // Without this the test would also pass if every round were refused.
        QVERIFY(read > 0); // some rounds did read
    }

    // Fixed-seed fuzzing of the whole table: scrambled header and block bytes
    // of recipe.db open or fail, never crash or hang.
    void table_reader_survives_random_damage() {
        QTemporaryDir dir;
        // Encrypted, so damaged bytes go through decryption as well.
        writeFolder(dir, Password);
        QFile file(dir.filePath("recipe.db"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pristine = file.readAll();
        file.close();
        QRandomGenerator random(1215);
        for (int round = 0; round < 300; ++round) {
            QByteArray damaged = pristine;
            for (int flips = random.bounded(1, 6); flips > 0; --flips) {
                // Every third round hits only the first 128 bytes, where the header lies. Spread
                // over the whole file, few changes would land there.
                const int at =
                    round % 3 == 0 ? random.bounded(0x80) : random.bounded(int(damaged.size()));
                damaged[at] = char(random.bounded(256));
            }
            QFile out(dir.filePath("recipe.db"));
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(damaged);
            // Closing flushes the bytes to disk before the reader opens the same path.
            out.close();
            LegacyRecipes legacy;
            // Either outcome of open is accepted. When it succeeds, every recipe and memo is read,
            // so damage that open lets through is met further on; the results are dropped, as only
            // returning matters.
            if (legacy.open(dir.path(), Password, nullptr))
                for (const SourceCollection& book : legacy.collections())
                    for (const SourceRecipe& recipe : legacy.recipesOf(book.id))
                        legacy.ingredientText(recipe);
        }
    }
};

// Needs no widgets or display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestParadoxReader)
#include "tst_paradox_reader.moc"
