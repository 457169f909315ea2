#pragma once

#include "cli/command.h"

// Recipes written for other programs: MealMaster text, or schema.org Recipe
// JSON-LD (a web page when FILE ends in .html or .htm, else a .json file).
class ExportRecipesCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(ExportRecipesCommand)

public:
    QString name() const override { return QStringLiteral("export-recipes"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QStringList arguments() const override {
        return {QStringLiteral("NAME..."), QStringLiteral("FILE")};
    }
    bool acceptsMoreWords() const override { return true; }
    bool defaultsToProgramFolder() const override { return true; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
