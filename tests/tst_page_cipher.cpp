// The page encryption handed to SQLCipher must answer every call exactly as
// the library's own OpenSSL provider does, and the files must stay readable
// by the stock sqlcipher shell both ways.
#include "data/page_cipher.h"
#include "data/sha1_blocks.h"
#include "data/sql_database.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <sqlcipher/sqlite3.h>

namespace {

// bounded(256) gives 0 to 255, the full range of a byte. The array can start uninitialized because
// the loop fills each place.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// data() detaches a shared array, so writing through the pointer changes this array alone. The
// pointer holds until the array is resized or destroyed.
unsigned char* bytesOf(QByteArray& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

} // namespace

// Runs the same input through two providers and compares the bytes. m_stock is a copy of the
// library's record, called with its own context; m_ours is called with nullptr in its place. The
// last test goes through real files instead, with this process on one side and the shell on the
// other.
class TestPageCipher : public QObject {
    Q_OBJECT

    Sqlcipher_Provider m_stock{}; // the library's OpenSSL provider, as it registered it
    void* m_stockContext = nullptr;
    const Sqlcipher_Provider& m_ours = Page_Cipher_Provider();

private slots:
    // A skip here skips the whole class, since Qt Test runs no test function after it. The order
    // matters: the library's provider must be copied before Install_Page_Cipher puts the other in
    // its place.
    void initTestCase() {
        if (!Has_Aes_Instructions() || !Has_Sha_Instructions())
            QSKIP("this processor lacks the AES or SHA instructions: SQLCipher keeps OpenSSL");
        // Before anything opens a file, so the provider the library makes is its own.
        QCOMPARE(sqlite3_initialize(), SQLITE_OK);
        sqlcipher_activate();
        // Copied by value, so m_stock still reaches the OpenSSL functions once another provider is
        // registered.
        m_stock = *sqlcipher_get_provider();
        QCOMPARE(m_stock.ctx_init(&m_stockContext), 0);
        QCOMPARE(m_stock.set_cipher(m_stockContext, "aes-256-cbc"), 0); // as the library does next
        QVERIFY(Install_Page_Cipher());
        QCOMPARE(sqlcipher_get_provider()->get_provider_name(nullptr), "norvane-aes-ni");
    }

    // Each field read where the record places it, from the library's own provider.
    void the_record_fits_the_librarys_provider() {
        QCOMPARE(m_stock.get_provider_name(m_stockContext), "openssl");
        QVERIFY(QByteArray(m_stock.get_provider_version(m_stockContext)).startsWith("OpenSSL"));
        QCOMPARE(m_stock.set_cipher(m_stockContext, "aes-256-cbc"), 0);
        QCOMPARE(QByteArray(m_stock.get_cipher(m_stockContext)).toLower(), "aes-256-cbc");
        QCOMPARE(m_stock.get_key_sz(m_stockContext), 32);
        QCOMPARE(m_stock.get_iv_sz(m_stockContext), 16);
        QCOMPARE(m_stock.get_block_sz(m_stockContext), 16);
        QCOMPARE(m_stock.get_hmac_sz(m_stockContext), 20);
        QCOMPARE(m_stock.fips_status(m_stockContext), 0);
        QCOMPARE(m_ours.get_key_sz(nullptr), 32);
        QCOMPARE(m_ours.get_iv_sz(nullptr), 16);
        QCOMPARE(m_ours.get_block_sz(nullptr), 16);
        QCOMPARE(m_ours.get_hmac_sz(nullptr), 20);
        QCOMPARE(m_ours.set_cipher(nullptr, "AES-256-CBC"), 0);
        QVERIFY(m_ours.set_cipher(nullptr, "aes-128-cbc") != 0);
    }

    void pages_encrypt_and_decrypt_as_the_library_does_data() {
        QTest::addColumn<int>("size");
        // Whole 16-byte blocks: 1, 3, 4, 5, 61, 63 and 253 of them. Divided by four they leave 1,
        // 3 or 0 over, so code that takes four at a time is tried on its leftovers too.
        for (int size : {16, 48, 64, 80, 976, 1008, 4048})
            QTest::addRow("%d bytes", size) << size;
    }
    void pages_encrypt_and_decrypt_as_the_library_does() {
        QFETCH(int, size);
        for (int round = 0; round < 20; ++round) {
            // One key and iv serve the four calls of a round, so a call that wrote into them would
            // upset the comparisons after it.
            QByteArray key = randomBytes(32), iv = randomBytes(16), plain = randomBytes(size);
            QByteArray theirs(size, '\0'), ours(size, '\0');
            QCOMPARE(m_stock.cipher(m_stockContext, Sqlcipher_Encrypt, bytesOf(key), 32,
                                    bytesOf(iv), bytesOf(plain), size, bytesOf(theirs)),
                     0);
            QCOMPARE(m_ours.cipher(nullptr, Sqlcipher_Encrypt, bytesOf(key), 32, bytesOf(iv),
                                   bytesOf(plain), size, bytesOf(ours)),
                     0);
            QCOMPARE(ours.toHex(), theirs.toHex());
            QByteArray back(size, '\0');
            // This reads the library's output, so ours must undo what the other provider made, not
            // just its own work.
            QCOMPARE(m_ours.cipher(nullptr, Sqlcipher_Decrypt, bytesOf(key), 32, bytesOf(iv),
                                   bytesOf(theirs), size, bytesOf(back)),
                     0);
            QCOMPARE(back.toHex(), plain.toHex());
            // In place, as a buffer may be decrypted over itself.
            QCOMPARE(m_ours.cipher(nullptr, Sqlcipher_Decrypt, bytesOf(key), 32, bytesOf(iv),
                                   bytesOf(ours), size, bytesOf(ours)),
                     0);
            QCOMPARE(ours.toHex(), plain.toHex());
        }
        // 20 bytes are one block and 4 bytes over. With no padding there is no right answer, so
        // the call must report failure.
        QByteArray key = randomBytes(32), iv = randomBytes(16), odd = randomBytes(20);
        QVERIFY(m_ours.cipher(nullptr, Sqlcipher_Encrypt, bytesOf(key), 32, bytesOf(iv),
                              bytesOf(odd), 20, bytesOf(odd)) != 0);
    }

    void page_checksums_and_keys_match_the_librarys_data() {
        QTest::addColumn<int>("keySize");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("saltSize");
        QTest::addColumn<int>("iterations");
        QTest::newRow("a page's checksum, its key derived in two rounds") << 32 << 992 << 16 << 2;
        // HMAC hashes a key longer than SHA-1's 64-byte block down to 20 bytes first, a path that
        // keys of 5, 20, 32 and 64 bytes do not take.
        QTest::newRow("a short message, a key longer than a block") << 100 << 1 << 16 << 1;
        QTest::newRow("whole blocks, the password's 64,000 rounds") << 5 << 128 << 16 << 64000;
        QTest::newRow("55 bytes: the end mark and length just fit") << 20 << 55 << 8 << 3;
        QTest::newRow("56 bytes: the length needs a block of its own") << 64 << 56 << 16 << 2;
    }
    void page_checksums_and_keys_match_the_librarys() {
        QFETCH(int, keySize);
        QFETCH(int, size);
        QFETCH(int, saltSize);
        QFETCH(int, iterations);
        QByteArray key = randomBytes(keySize), message = randomBytes(size), page = randomBytes(4);
        QByteArray theirs(20, '\0'), ours(20, '\0');
        QCOMPARE(m_stock.hmac(m_stockContext, bytesOf(key), keySize, bytesOf(message), size,
                              bytesOf(page), 4, bytesOf(theirs)),
                 0);
        QCOMPARE(m_ours.hmac(nullptr, bytesOf(key), keySize, bytesOf(message), size, bytesOf(page),
                             4, bytesOf(ours)),
                 0);
        QCOMPARE(ours.toHex(), theirs.toHex());

        QByteArray salt = randomBytes(saltSize);
        // 32 bytes are more than one 20-byte HMAC result, so the derivation has to make two and
        // keep 12 bytes of the second; with 64,000 iterations that is 128,000 rounds for each
        // provider.
        QByteArray theirKey(32, '\0'), ourKey(32, '\0');
        QCOMPARE(m_stock.kdf(m_stockContext, bytesOf(key), keySize, bytesOf(salt), saltSize,
                             iterations, 32, bytesOf(theirKey)),
                 0);
        QCOMPARE(m_ours.kdf(nullptr, bytesOf(key), keySize, bytesOf(salt), saltSize, iterations, 32,
                            bytesOf(ourKey)),
                 0);
        QCOMPARE(ourKey.toHex(), theirKey.toHex());
    }

    void every_page_gets_fresh_random_bytes() {
        // Both start as zeros, so a call that answers 0 without writing anything is caught.
        // Sixteen random bytes come out all zero, or twice the same, with a chance of 1 in 2^128.
        QByteArray first(16, '\0'), second(16, '\0');
        QCOMPARE(m_ours.random(nullptr, first.data(), 16), 0);
        QCOMPARE(m_ours.random(nullptr, second.data(), 16), 0);
        QVERIFY(first != QByteArray(16, '\0'));
        QVERIFY(first != second);
    }

    // Many pages, written and rewritten on each side.
    void files_open_in_the_sqlcipher_shell_and_back() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("pages.db"));
        {
            // The inner scope closes our connection before the shell opens the file.
            SqlDatabase db;
            QVERIFY(db.open(file, QStringLiteral("pa'ss"), SqlDatabase::OpenMode::CreateFile));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(n INTEGER, text TEXT)")));
            QVERIFY(db.exec(QStringLiteral(
                "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000)"
                " INSERT INTO t SELECT n, printf('%0100d', n) FROM c")));
            // 428 of the 3000 rows are multiples of 7 and shrink from 100 to 7 characters, so the
            // shell must find 2572 * 100 + 428 * 7 = 260196.
            QVERIFY(db.exec(QStringLiteral("UPDATE t SET text = 'changed' WHERE n % 7 = 0")));
            QCOMPARE(db.scalar(QStringLiteral("PRAGMA cipher_provider")).toString(),
                     QStringLiteral("norvane-aes-ni"));
        }
        QCOMPARE(
            Run_Sqlcipher_Shell(file, QStringLiteral("pa'ss"),
                                QStringLiteral("PRAGMA cipher_provider;\nPRAGMA integrity_check;\n"
                                               "SELECT count(*), sum(length(text)) FROM t;\n"
                                               "DELETE FROM t WHERE n > 2000;\n"
                                               "INSERT INTO t VALUES (0, 'from the shell');")),
            QStringLiteral("openssl\nok\n3000|260196\n"));
        SqlDatabase db;
        QVERIFY(db.open(file, QStringLiteral("pa'ss"), SqlDatabase::OpenMode::ExistingFile));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        // The shell kept n from 1 to 2000 and added the row with n = 0.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2001);
        QCOMPARE(db.scalar(QStringLiteral("SELECT text FROM t WHERE n = 0")).toString(),
                 QStringLiteral("from the shell"));
    }
};

QTEST_GUILESS_MAIN(TestPageCipher)
#include "tst_page_cipher.moc"
