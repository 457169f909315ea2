#pragma once

#include "cli/command.h"

// The analysis of a recipe, meal or group, as its window shows it: the cost
// and nutrients of each ingredient or member and the total (average) row,
// computed by the engine.
class ReportCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(ReportCommand)

public:
    QString name() const override { return QStringLiteral("report"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QStringList arguments() const override {
        return {QStringLiteral("recipe|meal|group"), QStringLiteral("NAME")};
    }
    bool defaultsToProgramFolder() const override { return true; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
