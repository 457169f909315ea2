#pragma once

#include "cli/command.h"

// The cooks of a shared kitchen: add-cook NAME [--read-only], remove-cook
// NAME, list-cooks, on the server of --server. A new cook's password comes
// on standard input.
class ServerCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(ServerCommand)

public:
    QString name() const override { return QStringLiteral("server"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QStringList arguments() const override {
        return {QStringLiteral("add-cook|remove-cook|list-cooks")};
    }
    bool acceptsMoreWords() const override { return true; } // the cook's NAME
    bool usesDataFolder() const override { return false; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
