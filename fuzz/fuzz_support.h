#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every harness shares: a Qt process set up once, a scratch folder for
// the readers that take files, and the check that turns a broken contract
// into a crash libFuzzer keeps.
namespace FuzzSupport {

// The application object, test-mode settings (nothing touches the user's own
// files or settings) and a password of the harness's own for the files it
// makes. Call from LLVMFuzzerInitialize.
void start(int* argc, char*** argv);

// The fuzzer's bytes, not copied: valid only during the call.
QByteArray bytesOf(const uint8_t* data, size_t size);

// Aborts with the reader's name and what was broken when the condition fails.
void require(bool condition, const char* reader, const QString& what);

// A folder of the process's own, removed at exit, for the files a reader is
// handed (ends without "/").
QString scratchFolder();

// Replaces the file with the bytes; aborts when it cannot, since every later
// input would then test nothing.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace FuzzSupport
