# Run after a test program is built: lists its GoogleTest suites and writes one CTest test per
# suite (PROGRAM --gtest_filter='Suite.*') into OUTPUT. A suite runs in one process, so the
# program's start (a large sanitized binary) is paid once a suite, not once a test; a failure
# names the suite in CTest's summary and the failing test in its output.
#
#   cmake -DPROGRAM=<test program> -DPREFIX=<name prefix> -DOUTPUT=<file> -P add_suite_tests.cmake

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends its name with a dot; a typed or
  # parameterised suite adds a comment after it.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${PREFIX}:${suite}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
