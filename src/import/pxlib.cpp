/*
 * Resolves pxlib's functions into one table and boots the library before handing that table to a
 * caller; a null result means there is nothing to call.
 */
#include "import/pxlib.h"

#include "data/lazy_library.h"

#include <mutex>

const PxLib* pxlib(QString* error) {
    const PxLib* api = libraryApi<PxLib>(
        QStringLiteral("libpx.so.0"),
        QT_TRANSLATE_NOOP("LazyLibrary", "Reading the older program's tables"),
        [](LazyLibrary& library) {
            // The values are matched to PxLib's fields by position, so both lists must keep the
            // same order. Neighbouring encrypt and decrypt entries share a type, and swapping them
            // would still compile.
            return PxLib{LAZY_FUNCTION(library, PX_new3),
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
                         library.function<long (*)(const char*)>("px_passwd_checksum"),
                         LAZY_FUNCTION(library, PX_boot)};
        },
        error);
    static std::once_flag booted;
    // Callers arriving together wait here until the boot is done. A failed load leaves the flag
    // unset, so a later successful one still boots.
    if (api)
        std::call_once(booted, api->boot);
    return api;
}
