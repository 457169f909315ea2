#include "fuzz_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// libFuzzer calls the harness again and again in one process: the
// application and the scratch folder are made once and live until exit. The
// application is never destroyed: libFuzzer ends the process from exit(),
// after Qt's own globals are gone.
struct Process {
    QCoreApplication* app = nullptr;
    std::unique_ptr<QTemporaryDir> scratch;
};

Process& process() {
    static Process state;
    return state;
}

} // namespace

namespace FuzzSupport {

void start(int* argc, char*** argv) {
    QStandardPaths::setTestModeEnabled(true);
    qputenv("NORVANE_SHARE_DIR", "/nonexistent/norvane-share");
    qputenv("NORVANE_DB_PASSWORD", "fuzz-secret");
    Process& state = process();
    state.app = new QCoreApplication(*argc, *argv);
    state.scratch = std::make_unique<QTemporaryDir>();
    require(state.scratch->isValid(), "harness", QStringLiteral("no scratch folder"));
}

QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

void require(bool condition, const char* reader, const QString& what) {
    if (condition)
        return;
    std::fprintf(stderr, "%s: %s\n", reader, qPrintable(what));
    std::abort();
}

QString scratchFolder() {
    return process().scratch->path();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size() && file.flush();
    require(written, "harness", QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace FuzzSupport
