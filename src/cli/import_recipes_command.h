#pragma once

#include "cli/command.h"

// A preview of a recipe file (MealMaster, schema.org): each recipe and its
// ingredient lines as the import would split them. Writes nothing.
class ImportRecipesCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(ImportRecipesCommand)

public:
    QString name() const override { return QStringLiteral("import-recipes"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QStringList arguments() const override { return {QStringLiteral("FILE")}; }
    bool defaultsToProgramFolder() const override { return true; }
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
