// Each database file has a salt, and so keys, of its own: a page moved from
// one file into another fails its check, and files of an earlier version
// that shared one salt are given one each, their data kept.
#include "data/cipher_key.h"
#include "data/db_files.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "setup/file_salts.h"
#include "test_support.h"

#include <QFile>
#include <QTest>

namespace {
constexpr qint64 kPageSize = 1024; // SQLCipher 3's page

QString pathIn(const QString& dir, DbKind kind) {
    return dir + DbFiles::fileName(kind);
}

// The file copied under a key of the given salt, as earlier versions made
// the three files: all under the salt of the first.
bool rewriteWithSalt(const QString& path, const QString& password, const QByteArray& salt) {
    const QString copy = path + QStringLiteral(".shared");
    {
        // Opened as for creating: ATTACH makes its file with these flags.
        SqlDatabase source;
        if (!source.open(path, password, SqlDatabase::OpenMode::CreateFile))
            return false;
        const int version = source.schemaVersion();
        const SecretBytes key = CipherKey::rawKeyText(CipherKey::derive(password, salt), salt);
        const bool copied =
            source.query(QStringLiteral("ATTACH DATABASE ? AS shared KEY ?"))
                .bind(1, copy)
                .bind(2, QString::fromLatin1(key.constData(), int(key.size())))
                .exec() &&
            source.exec(QStringLiteral("SELECT sqlcipher_export('shared')")) &&
            source.exec(QStringLiteral("PRAGMA shared.user_version = %1").arg(version)) &&
            source.exec(QStringLiteral("DETACH DATABASE shared"));
        if (!copied)
            return false;
    }
    return QFile::remove(path) && QFile::rename(copy, path);
}

// Page 2 of one file written over page 2 of another.
bool movePage(const QString& from, const QString& to) {
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::ReadWrite))
        return false;
    source.seek(kPageSize);
    target.seek(kPageSize);
    return target.write(source.read(kPageSize)) == kPageSize;
}

bool readsWhole(const QString& path, const QString& password) {
    SqlDatabase db;
    return db.open(path, password, SqlDatabase::OpenMode::ExistingFile) &&
           db.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
}
} // namespace

class TestFileSalts : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    QString dir;
    const QString password = testDatabasePassword();

private slots:
    void init() {
        db = std::make_unique<TestDatabases>();
        dir = db->dir();
    }
    void cleanup() { db.reset(); }

    void new_files_have_a_salt_each_and_a_moved_page_fails_its_check() {
        QSet<QByteArray> salts;
        for (DbKind kind : DbFiles::allKinds())
            salts.insert(CipherKey::fileSalt(pathIn(dir, kind)));
        QCOMPARE(salts.size(), 3);
        QVERIFY(!FileSalts::shared(dir));
        QVERIFY(readsWhole(pathIn(dir, DbKind::Main), password));
        QVERIFY(movePage(pathIn(dir, DbKind::Cust), pathIn(dir, DbKind::Main)));
        QVERIFY(!readsWhole(pathIn(dir, DbKind::Main), password));
    }

    void files_that_share_a_salt_get_one_each_and_keep_what_they_hold() {
        const QString measuresSql = QStringLiteral("SELECT group_concat(MEAS_NAME) FROM T_Meas");
        QVERIFY(db->open());
        const QString measures = MDB->ADO_MAIN.scalar(measuresSql).toString();
        QVERIFY(!measures.isEmpty());
        db->closeMdb();
        const QByteArray salt = CipherKey::fileSalt(pathIn(dir, DbKind::Main));
        for (DbKind kind : {DbKind::Cust, DbKind::Usda})
            QVERIFY(rewriteWithSalt(pathIn(dir, kind), password, salt));
        QVERIFY(FileSalts::shared(dir));
        const QByteArray mainBefore = fileDigest(pathIn(dir, DbKind::Main));

        // A wrong password changes nothing and says nothing: the open that
        // follows reports it.
        const PasswordChange::Outcome refused = FileSalts::separate(dir, QStringLiteral("wrong"));
        QVERIFY(refused.ok);
        QCOMPARE(refused.message, QString());
        QCOMPARE(fileDigest(pathIn(dir, DbKind::Main)), mainBefore);

        const PasswordChange::Outcome separated = FileSalts::separate(dir, password);
        QVERIFY(separated.ok);
        QCOMPARE(separated.message, QStringLiteral("Each database file now has a key of its own."));
        QVERIFY(!FileSalts::shared(dir));
        QCOMPARE(FileSalts::separate(dir, password).message, QString()); // once only
        QVERIFY(db->open());
        QCOMPARE(MDB->ADO_MAIN.scalar(measuresSql).toString(), measures);
        db->closeMdb();
        for (DbKind kind : DbFiles::allKinds())
            QCOMPARE(runSqlcipherShell(pathIn(dir, kind), password,
                                       QStringLiteral("PRAGMA integrity_check;")),
                     QStringLiteral("ok\n"));
        QVERIFY(movePage(pathIn(dir, DbKind::Cust), pathIn(dir, DbKind::Main)));
        QVERIFY(!readsWhole(pathIn(dir, DbKind::Main), password));
    }
};

QTEST_GUILESS_MAIN(TestFileSalts)
#include "tst_file_salts.moc"
