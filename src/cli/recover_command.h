#pragma once

#include "cli/command.h"

// Copies every readable row of a damaged main file into a fresh one.
class RecoverCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(RecoverCommand)

public:
    QString name() const override { return QStringLiteral("recover"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
