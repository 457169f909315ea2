#pragma once

#include "cli/command.h"

// What to buy for a recipe, meal or group cooked a number of times, summed
// per pantry item with its cost, as the shopping list window shows it.
class ShoppingListCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(ShoppingListCommand)

public:
    QString name() const override { return QStringLiteral("shopping-list"); }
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
