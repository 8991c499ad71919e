#pragma once
#include <QString>

class frmFinal;

// A signed-in run on a hospital-scale embedded database, generated once into a
// cache folder: the demo database, then every bench/scale/<DB>/*.sql script run
// inside that database's file.
namespace bench {

// Signs N1001 in on the generated database (once per process) and returns its folder.
QString OpenHospital();

// The unit's census in the patient list and the chart of its first patient opened from it, header loaded; null
// when the census is empty. Opens the hospital first.
frmFinal* OpenUnitChart();

// The generated database's folder without signing in.
QString HospitalFolder();

} // namespace bench
