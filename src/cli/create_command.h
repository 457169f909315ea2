#pragma once

#include "cli/command.h"

// Makes the database files missing from a folder; never overwrites one.
// With --server, a kitchen in an empty database of that server.
class CreateCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(CreateCommand)

public:
    QString name() const override { return QStringLiteral("create"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
