#pragma once

#include "cli/command.h"

// Changes the password of the three files of a folder, all or nothing.
class RekeyCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(RekeyCommand)

public:
    QString name() const override { return QStringLiteral("rekey"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override { return {dataFolderOption()}; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
