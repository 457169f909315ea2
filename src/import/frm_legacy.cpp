/*
 * Fills the shared import window from a folder of recipe tables and turns the ticked ingredient
 * lines into editor rows. openLegacyImport sees to it that the tables are open before it shows the
 * window; openTables hands the opened source to showSource, which fills the lists. The base window
 * calls importedRows when the user imports.
 */
#include "import/frm_legacy.h"

#include "data/db_files.h"
#include "data/tmdb.h"
#include "import/legacy_lines.h"
#include "measures/measurements.h"
#include "ui/dialogs.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QFileInfo>

Tfrm_legacy::Tfrm_legacy(RunContext& context, TMDB& mdb, QWidget* parent)
    : RecipeSourceWindow(context,
                         {ScreenName::frm_legacy, tr("Import ingredients from Legacy Recipes"),
                          tr("Cookbook"), tr("Select Legacy Cookbook"), tr("Select Legacy Recipe"),
                          tr("Select ingredients to import ")},
                         parent),
      m_mdb(mdb) {}

void Tfrm_legacy::openLegacyImport() {
    if (!m_legacy.isOpen()) {
        // An empty stored path skips openTables, so a first use goes straight to the file dialog
        // with no error message before it.
        const bool opened = !m_mdb.Cust_Settings.Legacy_Path.isEmpty() &&
                            openTables(m_mdb.Cust_Settings.Legacy_Path);
        if (!opened) {
            const QString chosen = Dialogs::openFileName(
                this, tr("Find the Norvane Legacy recipe folder"), m_mdb.Cust_Settings.Legacy_Path,
                tr("Legacy recipes (recipe.db cookbook.db *.db *.DB)"));
            if (chosen.isEmpty())
                return;
            // Only the folder of the picked file counts: /a/b/recipe.db stores /a/b/. It is stored
            // before the tables open, so the next command tries it first even if this attempt
            // fails.
            m_mdb.Cust_Settings.Legacy_Path = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
            if (!openTables(m_mdb.Cust_Settings.Legacy_Path))
                return;
        }
    }
    show();
    raise();
    activateWindow();
}

bool Tfrm_legacy::openTables(const QString& folder) {
    QString reason;
    {
        // The inner block destroys the wait cursor before the error dialog below comes up.
        WaitCursor wait;
        if (m_legacy.open(folder, m_mdb.passwords().password(), &reason)) {
            showSource(&m_legacy);
            return true;
        }
    }
    qWarning("Legacy tables in %s: %s", qPrintable(folder), qPrintable(reason));
    Dialogs::error(this, tr("Unable to open Legacy database."));
    return false;
}

QList<IngredientRow> Tfrm_legacy::importedRows(const SourceRecipe&, const QStringList& lines,
                                               const QList<int>& ticked) {
    const auto isMeasure = [this](const QString& word) {
        return Measurements::Meas_Exists(m_mdb, word);
    };
    QList<IngredientRow> rows;
    // Ticked indexes are places in the full list of lines, so both lists must come from the same
    // recipe.
    for (int index : ticked) {
        const LegacyLine line = LegacyLines::split(lines.at(index), isMeasure);
        rows.append(IngredientRow{line.amount, line.measure, line.name, QString()});
    }
    return rows;
}
