// The files' keys: derived once per salt through the library, the pages
// encrypted by SQLCipher's own routines, files readable by the stock
// sqlcipher shell both ways, and no key left in memory once they close.
#include "data/cipher_key.h"
#include "data/db_keys.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "test_support.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace {

struct Range {
    const char* begin;
    qsizetype size;
    bool holds(quintptr address) const {
        return address >= quintptr(begin) && address < quintptr(begin) + quintptr(size);
    }
};

// How often needle lies in this process's writable memory (heap, stacks,
// anonymous mappings) outside the ranges `own`. Read through /proc/self/mem,
// so a page that goes away while it is read is skipped, not a fault.
int copiesInMemory(Range needle, const QList<Range>& own) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    const int memory = ::open("/proc/self/mem", O_RDONLY);
    if (memory < 0)
        return -1;
    constexpr size_t kChunk = 1 << 20;
    // A mapping of its own, left out of the search: it holds what it read.
    void* chunk = mmap(nullptr, kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QList<Range> skipped = own;
    skipped << Range{static_cast<const char*>(chunk), qsizetype(kChunk)};
    int copies = 0;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields.at(1).startsWith("rw") || line.contains("[vvar]") ||
            line.contains("[vsyscall]"))
            continue;
        const QList<QByteArray> bounds = fields.at(0).split('-');
        const quintptr start = bounds.at(0).toULongLong(nullptr, 16);
        const quintptr end = bounds.at(1).toULongLong(nullptr, 16);
        // Chunks overlap by the needle's length, so no copy falls between two.
        for (quintptr at = start; at < end; at += kChunk - size_t(needle.size)) {
            const size_t wanted = std::min<size_t>(kChunk, end - at);
            const ssize_t got = pread(memory, chunk, wanted, off_t(at));
            if (got < needle.size)
                continue;
            const char* data = static_cast<const char*>(chunk);
            for (const char* hit = data; (hit = static_cast<const char*>(
                                              memmem(hit, size_t(got) - size_t(hit - data),
                                                     needle.begin, size_t(needle.size))));
                 ++hit) {
                const quintptr address = at + quintptr(hit - data);
                if (std::none_of(skipped.begin(), skipped.end(),
                                 [address](const Range& r) { return r.holds(address); }))
                    ++copies;
            }
            if (at + wanted >= end)
                break;
        }
    }
    munmap(chunk, kChunk);
    ::close(memory);
    return copies;
}

} // namespace

class TestCipherKey : public QObject {
    Q_OBJECT
private slots:
    // The raw key we derive opens what the shell wrote under the password,
    // and what we write the shell reads and changes; several pages each way.
    void files_open_in_the_sqlcipher_shell_and_back() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("pages.db"));
        QCOMPARE(runSqlcipherShell(
                     file, QStringLiteral("pa'ss"),
                     QStringLiteral("CREATE TABLE t(n INTEGER, text TEXT);\n"
                                    "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM"
                                    " c WHERE n < 3000) INSERT INTO t SELECT n, printf('%0100d',"
                                    " n) FROM c;")),
                 QString());
        {
            DbKeys keys(QStringLiteral("pa'ss"));
            SqlDatabase db;
            QVERIFY(
                db.openWithKey(file, keys.keyTextFor(file), SqlDatabase::OpenMode::ExistingFile));
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3000);
            QVERIFY(db.exec(QStringLiteral("UPDATE t SET text = 'changed' WHERE n % 7 = 0")));
            QCOMPARE(db.scalar(QStringLiteral("PRAGMA cipher_provider")).toString(),
                     QStringLiteral("openssl"));
        }
        QCOMPARE(runSqlcipherShell(file, QStringLiteral("pa'ss"),
                                   QStringLiteral("PRAGMA integrity_check;\n"
                                                  "SELECT count(*), sum(length(text)) FROM t;\n"
                                                  "DELETE FROM t WHERE n > 2000;\n"
                                                  "INSERT INTO t VALUES (0, 'from the shell');")),
                 QStringLiteral("ok\n3000|260196\n"));
        SqlDatabase db;
        QVERIFY(db.open(file, QStringLiteral("pa'ss"), SqlDatabase::OpenMode::ExistingFile));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2001);
        QCOMPARE(db.scalar(QStringLiteral("SELECT text FROM t WHERE n = 0")).toString(),
                 QStringLiteral("from the shell"));
    }

    void each_new_file_gets_a_salt_of_its_own_and_a_wrong_password_fails() {
        QTemporaryDir folder;
        QSet<QByteArray> salts;
        for (const char* name : {"NORVANE_MAIN.mdb", "NORVANE_CUST.mdb"}) {
            const QString file = folder.filePath(QString::fromLatin1(name));
            {
                SqlDatabase db;
                QVERIFY(db.openWithKey(file, newFileKeyText(QStringLiteral("pw")),
                                       SqlDatabase::OpenMode::CreateFile));
                QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(n)")));
            }
            QCOMPARE(runSqlcipherShell(file, QStringLiteral("pw"),
                                       QStringLiteral("SELECT count(*) FROM t;")),
                     QStringLiteral("0\n"));
            salts.insert(CipherKey::fileSalt(file));
        }
        QCOMPARE(salts.size(), 2);
        QCOMPARE(salts.begin()->size(), CipherKey::kSaltSize);
        SqlDatabase db;
        QVERIFY(!db.open(folder.filePath(QStringLiteral("NORVANE_MAIN.mdb")), QStringLiteral("other"),
                         SqlDatabase::OpenMode::ExistingFile));
        QCOMPARE(db.lastError(), QStringLiteral("file is encrypted or is not a database"));
    }

    // Made, opened, read and closed the way the program does it: afterwards
    // neither the key nor its hex text is anywhere in memory but in the two
    // copies this test keeps to look for.
    void no_key_is_left_in_memory_once_the_files_close() {
        const QString password = QStringLiteral("test-secret");
        QString dir;
        QByteArray salt;
        {
            const std::unique_ptr<TestDatabases> db = openFreshDatabases();
            dir = db->dir();
            salt = CipherKey::fileSalt(dir + QStringLiteral("/NORVANE_MAIN.mdb"));
            QVERIFY(MDB->ADO_MAIN.scalar(QStringLiteral("SELECT count(*) FROM T_Meas")).toInt() >
                    0);
        }
        QCOMPARE(salt.size(), CipherKey::kSaltSize);
        const SecretBytes key = CipherKey::derive(password, salt);
        const SecretBytes text = CipherKey::rawKeyText(key);
        QCOMPARE(key.size(), 32);
        const QList<Range> own{{key.constData(), key.size()}, {text.constData(), text.size()}};
        const int keyCopies = copiesInMemory({key.constData(), key.size()}, own);
        const int textCopies = copiesInMemory({text.constData() + 2, text.size() - 3}, own);
        QCOMPARE(keyCopies, 0);
        QCOMPARE(textCopies, 0);
        // The search itself finds a copy that is there.
        SecretBytes planted(key.size());
        std::memcpy(planted.data(), key.constData(), size_t(key.size()));
        QCOMPARE(copiesInMemory({key.constData(), key.size()}, own), 1);
    }
};

QTEST_GUILESS_MAIN(TestCipherKey)
#include "tst_cipher_key.moc"
