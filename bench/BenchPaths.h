#pragma once
#include <QString>

// The benchmarks' folders are found from where the program runs, never compiled in, so that the objects of every
// clone are alike and the machine's compiler cache serves them all.
namespace BenchPath {
QString Scale(const char* tail);       // bench/scale of the sources, with tail
QString Cache();                       // the build's bench-cache folder
QString Program();                     // the station's program of this build
QString MinimalDialog();               // the start's floor program, beside the benchmarks
}
