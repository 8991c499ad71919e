#include "core/clsParameters.h"

clsParameters& clsParameters::Shared() {
    static clsParameters p;
    return p;
}
