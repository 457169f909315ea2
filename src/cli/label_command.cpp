/*
 * Prints the nutrition label of one recipe or meal, or writes it to a file as a PDF or PNG. run()
 * checks the words and options first, then opens the kitchen, turns the name into an ID, computes
 * the label and sends it to a single output form. Pictures need the drawing module, so
 * drawsPictures() lets main() find out from the raw words, before any parsing, which kind of
 * application to start.
 */
#include "cli/label_command.h"

#include "cli/command_messages.h"
#include "cli/data_folder.h"
#include "cli/draw_loader.h"
#include "data/tmdb.h"
#include "nutrition/nutrition_label.h"
#include "text/csv_text.h"

#include <QCommandLineParser>
#include <QTextStream>

QString LabelCommand::summary() const {
    return tr("print the nutrition label of a recipe or meal");
}

QString LabelCommand::description() const {
    return summary() + tr(": the US Nutrition Facts label of one serving, rounded by the label's "
                          "rules, as text (one line per label line, the default), a PDF or a PNG "
                          "picture. NAME matches without regard to letter case.");
}

QList<QCommandLineOption> LabelCommand::options() const {
    return {
        dataFolderOption(),
        serverOption(),
        weighThroughFoodOption(),
        QCommandLineOption(QStringLiteral("text"), tr("One line per label line (the default).")),
        QCommandLineOption(QStringLiteral("pdf"), tr("Write the label as a PDF."),
                           QStringLiteral("FILE")),
        QCommandLineOption(QStringLiteral("png"), tr("Write the label as a PNG picture."),
                           QStringLiteral("FILE"))};
}

// Called before a parser exists, so it looks at the words themselves. Comparing the beginning
// catches "--pdf=label.pdf" as well as "--pdf label.pdf".
bool LabelCommand::drawsPictures(const QStringList& arguments) const {
    for (const QString& word : arguments)
        if (word.startsWith(QLatin1String("--pdf")) || word.startsWith(QLatin1String("--png")))
            return true;
    return false;
}

int LabelCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    // Both words are there: runCommand() turns away a call with fewer than arguments() names.
    const QString kind = arguments.positionalArguments().at(0);
    const QString name = arguments.positionalArguments().at(1);
    const bool recipe = kind == QLatin1String("recipe");
    if (!recipe && kind != QLatin1String("meal")) {
        output.err << CommandMessages::noneOf(this->name(), kind, QStringLiteral("recipe, meal"))
                   << Qt::endl;
        return 2;
    }
    // Each option set counts 1: --text with --pdf makes 2 and is refused, while 0 falls through to
    // the text form at the end.
    const int chosen = int(arguments.isSet(QStringLiteral("text"))) +
                       int(arguments.isSet(QStringLiteral("pdf"))) +
                       int(arguments.isSet(QStringLiteral("png")));
    if (chosen > 1) {
        output.err << tr("norvane-db label: give one of --text, --pdf, --png") << Qt::endl;
        return 2;
    }
    // The engine reports a page it cannot read as the label's failure.
    const std::unique_ptr<TMDB> mdb = openKitchen(arguments, output, FileCheck::WhenRead);
    if (!mdb)
        return 1;
    // Set before the label is computed, and in both directions: without the option the setting is
    // switched off for this run.
    mdb->Cust_Settings.weighThroughFood = arguments.isSet(kWeighThroughFood);
    const QString id = recipe ? mdb->Get_Rcpe_ID(name) : mdb->Get_Meal_ID(name);
    QString failure;
    std::optional<NutritionLabel> label;
    // An ID of "-1" stands for no match. It leaves both label and failure empty, which ends in the
    // "none called" message below.
    if (id != QLatin1String("-1"))
        label = recipe ? recipeLabel(*mdb, id.toLongLong(), &failure)
                       : mealLabel(*mdb, id.toLongLong(), &failure);
    // Tested before the empty label, so that a failed computation is not reported as an unknown
    // name.
    if (!failure.isEmpty()) {
        output.err << failure << Qt::endl;
        return 1;
    }
    if (!label) {
        output.err << CommandMessages::noneCalled(this->name(), kind, name) << Qt::endl;
        return 1;
    }
    const bool pdf = arguments.isSet(QStringLiteral("pdf"));
    if (pdf || arguments.isSet(QStringLiteral("png"))) {
        const QString path = arguments.value(pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
        QString error;
        DrawInterface* draw = DrawLoader::load(&error);
        if (!draw) {
            output.err << tr("norvane-db label: %1").arg(error) << Qt::endl;
            return 1;
        }
        // Empty bytes mean that nothing was drawn; the test stops there and the file is not
        // written. Both cases share one message.
        const QByteArray bytes = pdf ? draw->labelPdf(*label) : draw->labelPng(*label);
        if (bytes.isEmpty() || !writeFileWhole(path, bytes)) {
            output.err << tr("norvane-db label: %1 could not be written").arg(path) << Qt::endl;
            return 1;
        }
        output.out << tr("Wrote %1").arg(path) << Qt::endl;
        return 0;
    }
    output.out << label->caption << '\n';
    for (const QString& line : label->textLines())
        output.out << line << '\n';
    output.out.flush();
    return 0;
}
