#include "import/pxlib.h"

#include "data/lazy_library.h"

const PxLib* pxlib(QString* error) {
    static LazyLibrary library(QStringLiteral("libpx.so.0"),
                               QStringLiteral("Reading the older program's tables"));
    static PxLib api;
    static bool ready = false;
    if (ready)
        return &api;
    if (!library.load(error))
        return nullptr;
    const auto boot = LAZY_FUNCTION(library, PX_boot);
    api = {LAZY_FUNCTION(library, PX_new3),
           LAZY_FUNCTION(library, PX_open_fp),
           LAZY_FUNCTION(library, PX_get_num_fields),
           LAZY_FUNCTION(library, PX_get_fields),
           LAZY_FUNCTION(library, PX_get_recordsize),
           LAZY_FUNCTION(library, PX_get_num_records),
           LAZY_FUNCTION(library, PX_get_record),
           LAZY_FUNCTION(library, PX_close),
           LAZY_FUNCTION(library, PX_delete),
           library.function<PxLib::BlockCipher>("px_encrypt_db_block"),
           library.function<PxLib::BlockCipher>("px_decrypt_db_block"),
           library.function<PxLib::MemoCipher>("px_encrypt_mb_block"),
           library.function<PxLib::MemoCipher>("px_decrypt_mb_block"),
           library.function<long (*)(const char*)>("px_passwd_checksum")};
    if (!library.check(error))
        return nullptr;
    boot();
    ready = true;
    return &api;
}
