#pragma once

#include "cli/command.h"

// Makes the database files missing from a folder; never overwrites one.
class CreateCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(CreateCommand)

public:
    QString name() const override { return QStringLiteral("create"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
