# Run after a test program is built: lists its GoogleTest suites and writes CTest tests for
# them into OUTPUT, each running a run of neighbouring suites in one process
# (PROGRAM --gtest_filter='A.*:B.*'), at least GROUP tests of them where the suites are small.
# The program's start (a large sanitized binary, a quarter of a second) is then paid once a
# group, not once a suite or a test, and suites still run apart from those of other files
# mostly; a failure names the group's suites in CTest's summary and the failing test in its
# output.
#
#   cmake -DPROGRAM=<test program> -DPREFIX=<name prefix> -DOUTPUT=<file> [-DGROUP=<tests>]
#         -P add_suite_tests.cmake

if(NOT DEFINED GROUP)
  set(GROUP 16)
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

set(script "")
set(suites "")
set(tests 0)

# Writes the CTest test of the suites gathered so far and starts a new group.
macro(write_group)
  if(suites)
    list(JOIN suites "+" names)
    list(TRANSFORM suites APPEND ".*")
    list(JOIN suites ":" filter)
    set(name "${PREFIX}:${names}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endif()
  set(suites "")
  set(tests 0)
endmacro()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends its name with a dot; a typed or
  # parameterised suite adds a comment after it. Its tests' lines follow, indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    if(tests GREATER_EQUAL GROUP)
      write_group()
    endif()
    list(APPEND suites "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  [^ ]")
    math(EXPR tests "${tests} + 1")
  endif()
endforeach()
write_group()
file(WRITE "${OUTPUT}" "${script}")
