#pragma once
#include "platform/db/EmbeddedDatabase.h"

// The hospital's procedures that answer by position, as database/hospital-table-shapes.txt declares them
// ("answers N columns A …" or "answers rows"): "DB..NAME" upper-cased -> the upper-cased names the station may also
// read them by. Every test process sets the embedded database to answer these so (db::embedded::SetAnswerNames).
db::embedded::AnswerNames HospitalAnswersByPlace();
