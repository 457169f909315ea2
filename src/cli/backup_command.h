#pragma once

#include "cli/command.h"

// The user's own data written to one JSON file (see setup/backup.h).
class BackupCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(BackupCommand)

public:
    QString name() const override { return QStringLiteral("backup"); }
    QString summary() const override;
    QList<QCommandLineOption> options() const override {
        return {dataFolderOption(), serverOption()};
    }
    QStringList arguments() const override { return {QStringLiteral("FILE.json")}; }
    bool defaultsToProgramFolder() const override { return true; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};

// A backup made into the files of a new folder, never an existing data folder.
class RestoreCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(RestoreCommand)

public:
    QString name() const override { return QStringLiteral("restore"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QStringList arguments() const override { return {QStringLiteral("FILE.json")}; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
