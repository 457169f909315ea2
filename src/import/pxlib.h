#pragma once

#include <QString>

// pxlib's header declares C functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}

// pxlib's functions, from the library loaded at the first use: the
// program's start does without it and the libraries it brings.
struct PxLib {
    using BlockCipher = void (*)(unsigned char* src, unsigned char* dest, unsigned long encryption,
                                 unsigned long blocksize, unsigned long blockno);
    using MemoCipher = void (*)(unsigned char* src, unsigned char* dest, unsigned long encryption,
                                unsigned long blocksize);

    decltype(&PX_new3) create;
    decltype(&PX_open_fp) openFp;
    decltype(&PX_get_num_fields) fieldCount;
    decltype(&PX_get_fields) fields;
    decltype(&PX_get_recordsize) recordSize;
    decltype(&PX_get_num_records) recordCount;
    decltype(&PX_get_record) record;
    decltype(&PX_close) close;
    decltype(&PX_delete) destroy;
    // Its cipher, exported but left out of its header.
    BlockCipher encryptBlock;
    BlockCipher decryptBlock;
    MemoCipher encryptMemo;
    MemoCipher decryptMemo;
    long (*passwordChecksum)(const char* password);
    decltype(&PX_boot) boot; // once, before the first table is opened
};

// The functions, or none with the reason when the library is missing.
const PxLib* pxlib(QString* error = nullptr);
