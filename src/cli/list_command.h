#pragma once

#include "cli/command.h"

// The names of the pantry, recipes, meals, groups or measurements, as the
// pick lists show them.
class ListCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(ListCommand)

public:
    QString name() const override { return QStringLiteral("list"); }
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    QStringList arguments() const override {
        return {QStringLiteral("pantry|recipes|meals|groups|measures")};
    }
    bool defaultsToProgramFolder() const override { return true; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
