#pragma once
#include <QString>

// A signed-in run on a hospital-scale embedded database, generated once into a
// cache folder: the demo database, then every bench/scale/<DB>/*.sql script run
// inside that database's file.
namespace bench {

// Signs N1001 in on the generated database (once per process) and returns its folder.
QString OpenHospital();

// The generated database's folder without signing in.
QString HospitalFolder();

} // namespace bench
