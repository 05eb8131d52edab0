#pragma once
// The yearly roll-over of the administration catalogues: for every year from the latest year of the
// product catalogue up to the tax year, the year before's communes, activities and products are
// copied into it (when it has none), and the taxpayers' and users' product links, the constants per
// taxpayer and product, the taxpayers' yearly commune and activity and the REPRESENTANTE constants
// are carried over. It runs from the start-up upgrade of a build whose major version is not the tax
// year 2022, gated by the mark QN21R001 of Config.ini. Nothing is reported: each step stops at its
// first failure and keeps what it added.
namespace admin {

// The roll-over as the upgrade calls it.
void RollOverAnual();
// Roll year anio - 1 into anio (catalogues, product links, constants, users' products); false when
// the products or the users' products could not be carried.
bool RollOverAnio(int anio);
// The taxpayers' commune, postal commune and activity of the year, from their rows in ADM_NCONTRIB.
void RelacionesAnio(int anio);
// The REPRESENTANTE constants of the year's products.
void RepresentantesAnio(int anio);

// Installs RollOverAnual as the upgrade's roll-over (admin::setYearlyRollOver). The program does it
// once at start-up, before ActualizaBDAdmin.
void instalaRollOverAnual();

}  // namespace admin
