#pragma once

#include "cli/command.h"

// Every recipe's cost per serving against its menu price, with the food
// cost and the margin; "menu-prices import FILE.csv" sets the prices from
// a file checked whole first.
class MenuPricesCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(MenuPricesCommand)

public:
    QString name() const override { return QStringLiteral("menu-prices"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    bool acceptsMoreWords() const override { return true; }
    bool defaultsToProgramFolder() const override { return true; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
