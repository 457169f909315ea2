// The key derivation must give exactly what SQLCipher itself derives.
#include "data/pbkdf2_sha1.h"

#include <QTest>
#include <openssl/evp.h>

class TestCipherKey : public QObject {
    Q_OBJECT
private slots:
    void matches_the_library_routine_data() {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("length");
        const QByteArray salt16 = QByteArray::fromHex("d014418117b06c33e783b097395b0ac0");
        QTest::newRow("SQLCipher 3 settings") << QByteArray("72906") << salt16 << 64000 << 32;
        QTest::newRow("one iteration") << QByteArray("secret") << salt16 << 1 << 32;
        QTest::newRow("empty password") << QByteArray() << salt16 << 10 << 20;
        QTest::newRow("password longer than a block") << QByteArray(100, 'p') << salt16 << 5 << 48;
        QTest::newRow("UTF-8 password")
            << QStringLiteral("crème brûlée").toUtf8() << salt16 << 7 << 32;
        QTest::newRow("other salt size") << QByteArray("pw") << QByteArray("short") << 9 << 32;
    }
    void matches_the_library_routine() {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(int, length);
        QByteArray expected(length, '\0');
        QVERIFY(PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                                       reinterpret_cast<const unsigned char*>(salt.constData()),
                                       int(salt.size()), iterations, length,
                                       reinterpret_cast<unsigned char*>(expected.data())) == 1);
        QCOMPARE(Pbkdf2_Hmac_Sha1(password, salt, iterations, length).toHex(), expected.toHex());
        QCOMPARE(
            Pbkdf2_Hmac_Sha1(password, salt, iterations, length, Sha1_Engine::Portable).toHex(),
            expected.toHex());
    }
};

QTEST_GUILESS_MAIN(TestCipherKey)
#include "tst_cipher_key.moc"
