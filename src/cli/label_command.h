#pragma once

#include "cli/command.h"

// The nutrition label of a recipe or meal, as text, a PDF or a picture.
class LabelCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(LabelCommand)

public:
    QString name() const override { return QStringLiteral("label"); }
    QString summary() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QStringList arguments() const override {
        return {QStringLiteral("recipe|meal"), QStringLiteral("NAME")};
    }
    bool defaultsToProgramFolder() const override { return true; }
    bool worksOnServer() const override { return true; }
    bool drawsPictures(const QStringList& arguments) const override;
    int run(const QCommandLineParser& arguments, CommandOutput& output) override;
};
