#pragma once

#include "data/cust_settings.h"

#include <QList>
#include <QPair>
#include <QVariant>

class SqlDatabase;

// The settings record in the settings file's single T_CUST row.

// Reads the row into settings (counting this run); false when the file
// holds no row.
bool loadCustSettings(SqlDatabase& cust, CustSettings& settings);

// Writes the exit-time settings back in one transaction (widths below the
// smallest are raised in settings too). The run count is
// raised in the stored row itself, so two programs on one folder both
// count; the other settings are the last writer's.
bool saveCustSettings(SqlDatabase& cust, CustSettings& settings, const QString& programVersion);

// Writes some columns of the row in one transaction.
bool writeCustRow(SqlDatabase& cust, const QList<QPair<QString, QVariant>>& columns);
