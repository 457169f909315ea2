#pragma once

#include "cli/command.h"

// Rebuilds the USDA file of a folder from a USDA release, atomically.
class ImportUsdaCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(ImportUsdaCommand)

public:
    QString name() const override { return QStringLiteral("import-usda"); }
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
