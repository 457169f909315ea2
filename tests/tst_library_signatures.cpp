// The system C libraries loaded at their first use (pxlib, libxlsxwriter)
// are called through pointers resolved by name: a pointer of the wrong type
// would compile and then corrupt the call. Each type is pinned here against
// the function's declaration, and each resolved pointer against the function
// the linker binds to that name.
#include "data/lazy_library.h"
#include "import/pxlib.h"

#include <QTest>
#include <type_traits>
#include <xlsxwriter.h>

// pxlib exports its table cipher but its Debian header leaves it out, and
// no debug information is packaged with it: these are the definitions of
// pxlib's own px_crypt.c (0.6.8), which this test links to by name.
extern "C" {
void px_encrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize, unsigned long blockno);
void px_decrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize, unsigned long blockno);
void px_encrypt_mb_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize);
void px_decrypt_mb_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize);
long px_passwd_checksum(const char* aPsw);
}

#define PINNED(member, function)                                                              \
    static_assert(std::is_same_v<decltype(PxLib::member), decltype(&function)>,                \
                  #member " is not the type of " #function)

PINNED(create, PX_new3);
PINNED(openFp, PX_open_fp);
PINNED(fieldCount, PX_get_num_fields);
PINNED(fields, PX_get_fields);
PINNED(recordSize, PX_get_recordsize);
PINNED(recordCount, PX_get_num_records);
PINNED(record, PX_get_record);
PINNED(close, PX_close);
PINNED(destroy, PX_delete);
PINNED(encryptBlock, px_encrypt_db_block);
PINNED(decryptBlock, px_decrypt_db_block);
PINNED(encryptMemo, px_encrypt_mb_block);
PINNED(decryptMemo, px_decrypt_mb_block);
PINNED(passwordChecksum, px_passwd_checksum);
PINNED(boot, PX_boot);

class TestLibrarySignatures : public QObject {
    Q_OBJECT

private slots:
    // Each pointer resolved by name is the function the linker binds to
    // that name, so the types above are the types of what is called.
    void pxlibs_resolved_functions_are_the_declared_ones() {
        QString error;
        const PxLib* px = pxlib(&error);
        QVERIFY2(px, qPrintable(error));
        QVERIFY(px->create == &PX_new3);
        QVERIFY(px->openFp == &PX_open_fp);
        QVERIFY(px->fieldCount == &PX_get_num_fields);
        QVERIFY(px->fields == &PX_get_fields);
        QVERIFY(px->recordSize == &PX_get_recordsize);
        QVERIFY(px->recordCount == &PX_get_num_records);
        QVERIFY(px->record == &PX_get_record);
        QVERIFY(px->close == &PX_close);
        QVERIFY(px->destroy == &PX_delete);
        QVERIFY(px->encryptBlock == &px_encrypt_db_block);
        QVERIFY(px->decryptBlock == &px_decrypt_db_block);
        QVERIFY(px->encryptMemo == &px_encrypt_mb_block);
        QVERIFY(px->decryptMemo == &px_decrypt_mb_block);
        QVERIFY(px->passwordChecksum == &px_passwd_checksum);
        QVERIFY(px->boot == &PX_boot);
    }

    // The library loaded is the release its header was compiled from.
    void pxlibs_loaded_release_is_its_headers() {
        LazyLibrary library(QStringLiteral("libpx.so.0"), QStringLiteral("This test"));
        QString error;
        QVERIFY2(library.load(&error), qPrintable(error));
        const auto major = LAZY_FUNCTION(library, PX_get_majorversion);
        const auto minor = LAZY_FUNCTION(library, PX_get_minorversion);
        const auto subminor = LAZY_FUNCTION(library, PX_get_subminorversion);
        QVERIFY2(library.check(&error), qPrintable(error));
        QCOMPARE(QStringLiteral("%1.%2.%3").arg(major()).arg(minor()).arg(subminor()),
                 QStringLiteral(NORVANE_PXLIB_VERSION));
    }

    // The argument order the types say: the block's size in bytes before
    // its number, the key in the low 16 bits. A size and number swapped
    // would cipher no chunk, or chunks beyond the buffer.
    void pxlibs_cipher_takes_its_arguments_in_the_declared_order() {
        const PxLib* px = pxlib();
        QVERIFY(px);
        constexpr unsigned long kBlockSize = 2 * 256;
        QByteArray plain(kBlockSize, Qt::Uninitialized);
        for (int i = 0; i < plain.size(); ++i)
            plain[i] = char(i * 7 + 3);
        const auto bytes = [](QByteArray& data) {
            return reinterpret_cast<unsigned char*>(data.data());
        };
        const unsigned long key = px->passwordChecksum("secret") & 0xFFFF;
        QVERIFY(key != 0);
        QByteArray block3 = plain, block4 = plain;
        px->encryptBlock(bytes(block3), bytes(block3), key, kBlockSize, 3);
        px->encryptBlock(bytes(block4), bytes(block4), key, kBlockSize, 4);
        QVERIFY(block3 != plain && block4 != plain && block3 != block4);
        QVERIFY(block3.mid(256) != plain.mid(256)); // the second chunk too
        px->decryptBlock(bytes(block3), bytes(block3), key, kBlockSize, 3);
        QCOMPARE(block3, plain);

        QByteArray memo = plain;
        px->encryptMemo(bytes(memo), bytes(memo), key, kBlockSize);
        QVERIFY(memo != plain && memo.mid(256) != plain.mid(256));
        px->decryptMemo(bytes(memo), bytes(memo), key, kBlockSize);
        QCOMPARE(memo, plain);
        QCOMPARE(px->passwordChecksum(""), 0L);
    }

    // libxlsxwriter's pointers are typed from its header (LAZY_FUNCTION):
    // the library loaded must be the release of that header.
    void libxlsxwriters_loaded_release_is_its_headers() {
        LazyLibrary library(QStringLiteral("libxlsxwriter.so.4"), QStringLiteral("This test"));
        QString error;
        QVERIFY2(library.load(&error), qPrintable(error));
        const auto version = LAZY_FUNCTION(library, lxw_version);
        QVERIFY2(library.check(&error), qPrintable(error));
        QCOMPARE(QString::fromLatin1(version()), QStringLiteral(LXW_VERSION));
    }
};

QTEST_GUILESS_MAIN(TestLibrarySignatures)
#include "tst_library_signatures.moc"
