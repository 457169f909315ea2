#pragma once

#include "cli/command.h"

// Copies a kitchen's main and USDA data from the files of a folder into an
// empty database on a server, all or nothing, the files only read.
class MoveToServerCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(MoveToServerCommand)

public:
    QString name() const override { return QStringLiteral("move-to-server"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    bool worksOnServer() const override { return true; }
    bool needsFolderAndServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
