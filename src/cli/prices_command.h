#pragma once

#include "cli/command.h"

// The pantry's prices to and from a CSV file: export writes every item's
// name, measure, cost and date; import checks every row first and then
// writes all costs in one transaction.
class PricesCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(PricesCommand)

public:
    QString name() const override { return QStringLiteral("prices"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QStringList arguments() const override {
        return {QStringLiteral("export|import"), QStringLiteral("FILE.csv")};
    }
    bool defaultsToProgramFolder() const override { return true; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
