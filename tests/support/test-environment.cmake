# Fails when a test program's test, as ctest runs it, would not see the build's template folder (it would then build
# a template hospital of its own in the machine's /tmp and leave it there). Run by ctest:
#   cmake -DCTEST=<ctest> -DBUILD=<build folder> -DTEMPLATE=<template folder> -P test-environment.cmake
execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests (status ${status})")
endif()

# Counted over the listing's text: reading thousands of tests one by one through CMake's JSON parser takes minutes.
function(count_quoted text out)
    string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" pattern "\"${text}\"")
    string(REGEX MATCHALL "${pattern}" found "${listing}")
    list(LENGTH found n)
    set(${out} ${n} PARENT_SCOPE)
endfunction()

# Every test a test program lists is run with this argument of its own.
count_quoted("--gtest_also_run_disabled_tests" tests)
if(tests EQUAL 0)
    message(FATAL_ERROR "ctest listed none of the test programs' tests")
endif()
foreach(wanted "QT_QPA_PLATFORM=offscreen" "QUELLMAR_TEST_TEMPLATE_ROOT=${TEMPLATE}")
    count_quoted("${wanted}" seen)
    if(seen LESS tests)
        message(FATAL_ERROR "Of the ${tests} tests of the test programs, ctest hands ${seen} the variable ${wanted}")
    endif()
endforeach()
message(STATUS "Each of the ${tests} tests of the test programs sees the build's template folder")
