#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA1, as SQLCipher 3 derives its keys. For a 16-byte salt
// every HMAC input is 20 bytes, so each iteration is exactly two SHA-1
// block computations on prepared blocks: several times faster than the
// general library routine, whose cost dominated the start-up. Any other
// salt size goes to the library routine.
// Fastest uses the processor's SHA instructions where it has them.
enum class Sha1_Engine { Fastest, Portable };

QByteArray Pbkdf2_Hmac_Sha1(const QByteArray& password, const QByteArray& salt, int iterations,
                            int keyLength, Sha1_Engine engine = Sha1_Engine::Fastest);
