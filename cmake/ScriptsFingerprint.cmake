# Writes the fingerprint of the embedded database's scripts as the program carries them, so that a start on the demo
# database compares it with the built folder's without reading and hashing every script again.
# -DROOT=<source root> -DOUT=<header to write>
file(GLOB_RECURSE scripts RELATIVE ${ROOT} ${ROOT}/database/*.sql)
list(FILTER scripts EXCLUDE REGEX "^database/server/")
list(SORT scripts)
set(lines "")
foreach(script ${scripts})
    file(SHA1 ${ROOT}/${script} sum)
    string(APPEND lines "${script} ${sum}\n")
endforeach()
string(SHA1 fingerprint "${lines}")
set(text "// Written by the build from the database scripts it puts in the program.\n#pragma once\n#define QUELLMAR_SCRIPTS_FINGERPRINT \"${fingerprint}\"\n")
file(WRITE ${OUT} "${text}")
