// The keyring module: QtKeychain behind the keyring interface.
#include "data/keyring_module.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("Norvane Nutrient Calculator");
const QString kEntry = QStringLiteral("database password");

// Runs the job to its end or to the time limit, then frees it. A job that
// never answers is left to free itself when it ends: deleting a running job
// is unsafe. The answer is taken from the job by the caller's read.
bool runJob(QKeychain::Job* job, QString* error, int timeLimitMs,
            const std::function<void()>& read = {}) {
    if (!QCoreApplication::instance()) {
        *error = QCoreApplication::translate("KeyringModule",
                                             "the keyring was asked before the program started");
        delete job;
        return false;
    }
    job->setAutoDelete(false);
    job->setKey(kEntry);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeLimitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec();
    if (!finished) {
        *error = QCoreApplication::translate("KeyringModule",
                                             "the keyring did not answer within %1 seconds")
                     .arg(timeLimitMs / 1000);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return false;
    }
    const bool ok = job->error() == QKeychain::NoError;
    if (!ok)
        *error = job->errorString();
    else if (read)
        read();
    delete job;
    return ok;
}
} // namespace

class KeyringPlugin : public QObject, public KeyringInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NORVANE_KEYRING_IID)
    Q_INTERFACES(KeyringInterface)

public:
    bool read(QString* secret, QString* error, int timeLimitMs) override {
        auto* job = new QKeychain::ReadPasswordJob(kService);
        return runJob(job, error, timeLimitMs, [&] { *secret = job->textData(); });
    }
    bool write(const QString& secret, QString* error, int timeLimitMs) override {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setTextData(secret);
        return runJob(job, error, timeLimitMs);
    }
};

#include "keyring_module.moc"
