#pragma once

#include "data/sqlcipher_provider.h"

// The files' page encryption (AES-256-CBC, HMAC-SHA1, PBKDF2-HMAC-SHA1 and
// the pages' random IVs) on the processor's AES and SHA instructions, handed
// to SQLCipher in place of its OpenSSL routines. The files stay byte for byte
// what those routines make and read. OpenSSL 3 runs each page through its
// general cipher and MAC machinery: about a third of the time a large import
// or a first read of the pantry takes, and most of the library's code that a
// start-up maps.

// Hands the provider to SQLCipher once per process, before the first file
// opens; false (and SQLCipher keeps OpenSSL) where the processor lacks the
// instructions or the library is not the SQLCipher 3.4.1 the record fits.
bool Install_Page_Cipher();

// The provider itself: for the check against the library's own.
const Sqlcipher_Provider& Page_Cipher_Provider();

bool Has_Aes_Instructions();
