#pragma once

#include "cli/command.h"

// Checks every page of the three files of a folder and reports each; on a
// server, the schema versions and the rows that name rows that are gone.
class CheckCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)

public:
    QString name() const override { return QStringLiteral("check"); }
    QString summary() const override;
    QList<QCommandLineOption> options() const override {
        return {dataFolderOption(), serverOption()};
    }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
