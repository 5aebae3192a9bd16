# Run by CTest beside a test program registered in parts (voltrim_add_test
# PARTS): fails unless the parts name exactly the program's test functions,
# for a function left out of the parts would never run.
#   cmake -DPROGRAM=<program> -DPARTS=<function>,<function>... -P CheckTestParts.cmake
execute_process(COMMAND ${PROGRAM} -functions OUTPUT_VARIABLE listed RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions ended with ${result}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*\\(\\)" functions "${listed}")
string(REPLACE "()" "" functions "${functions}")
string(REPLACE "," ";" parts "${PARTS}")
list(SORT functions)
list(SORT parts)
if(NOT functions STREQUAL parts)
  message(FATAL_ERROR "the parts (${parts}) are not the test functions of ${PROGRAM} (${functions})")
endif()
