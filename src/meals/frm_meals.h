/*
 * Declares the windows for meals and groups as thin subclasses of shared list, edit, analysis and
 * overview windows. Apart from the meal overview, they add nothing but a constructor, so list,
 * edit and analysis behaviour is changed in the base classes and reaches both kinds.
 */
#pragma once

#include "meals/frm_collection_analysis.h"
#include "meals/frm_collection_edit.h"
#include "meals/frm_collection_list.h"
#include "ui/dish_overview_window.h"

// Forward declarations are enough here, as both classes appear only as references.
class RunContext;
class TMDB;

// The meal screens: the shared collection windows with the meal's tables and texts.
class Tfrm_meal_list : public CollectionListWindow {
    Q_OBJECT
public:
    Tfrm_meal_list(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);
};

class Tfrm_meal_edit : public CollectionEditWindow {
    Q_OBJECT
public:
    Tfrm_meal_edit(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);
};

class Tfrm_meal_analysis : public CollectionAnalysisWindow {
    Q_OBJECT
public:
    Tfrm_meal_analysis(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);
};

// Unlike its neighbours, this window supplies its own data, through three overrides that each take
// the id of the dish.
class Tfrm_meal_overview : public DishOverviewWindow {
    Q_OBJECT
public:
    // Explicit, as the default parent would otherwise let a TMDB convert to a window.
    explicit Tfrm_meal_overview(TMDB& mdb, QWidget* parent = nullptr);

protected:
    std::optional<QString> dishName(qint64 id) override;
    Analysis_Type dishTotals(qint64 id, QString* readFailure) override;
    std::optional<DishCharts> dishCharts(qint64 id) override;
};

// The group screens likewise.
class Tfrm_group_list : public CollectionListWindow {
    Q_OBJECT
public:
    Tfrm_group_list(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);
};

class Tfrm_group_edit : public CollectionEditWindow {
    Q_OBJECT
public:
    Tfrm_group_edit(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);
};

class Tfrm_group_analysis : public CollectionAnalysisWindow {
    Q_OBJECT
public:
    Tfrm_group_analysis(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);
};
