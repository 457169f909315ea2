#pragma once

#include "cli/command.h"

// Rebuilds the USDA file of a folder, or a shared kitchen's USDA tables on
// its server, from a USDA release, atomically.
class ImportUsdaCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(ImportUsdaCommand)

public:
    QString name() const override { return QStringLiteral("import-usda"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    bool worksOnServer() const override { return true; }
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
