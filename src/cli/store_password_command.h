#pragma once

#include "cli/command.h"

// Keeps the database password in the system keyring and names the keyring
// in the settings.
class StorePasswordCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(StorePasswordCommand)

public:
    QString name() const override { return QStringLiteral("store-password"); }
    QString summary() const override;
    bool usesDataFolder() const override { return false; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
