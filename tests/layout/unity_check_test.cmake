# The batch check (cmake/unity_names.cpp) over the small library of unity_fixture/: a
# header, period_chart.cpp that uses its names, and one more file a case. Each case must give
# exactly the faults it lists, and the files with names of their own none.
#   cmake -DTOOL=<qarn_unity_names> -DFIXTURE=<unity_fixture folder> -P <this>
cmake_minimum_required(VERSION 3.25)

function(uses file name)
  set(${file} "${file}.cpp declares a file-local ${name}, and period_chart.cpp uses a ${name} declared elsewhere"
      PARENT_SCOPE)
endfunction()
# A file-local name of each kind that the header declares too, spelt as a file may spell it.
uses(attributed_function pricegridstep)
uses(gnu_attribute pricegridstep)
uses(return_type_line pricegridstep)
uses(static_function pricegridstep)
uses(variable chartstate)
uses(commented_namespace chartstate)
uses(aligned_variable chartstate)
uses(constant gridlines)
uses(second_declarator gridlines)
uses(type framekind)
set(left_macro "left_macro.cpp leaves the macro gridlines defined, which the files after it in a batch would see")
# A using at namespace scope, and a packing left set at the end of the file.
set(using_declaration "using_declaration.cpp holds using store::gridscale at namespace scope, and period_chart.cpp looks up a gridscale there")
set(using_directive "using_directive.cpp holds using namespace store at namespace scope, which every file after it in a batch would see")
set(left_pragma "left_pragma.cpp holds #pragma pack(1), which may stay in force for the files after it in a batch")
# Beside first_helpers.cpp: the same alias and using twice, then two names declared twice.
set(second_helpers "")
set(twice_declared "first_helpers.cpp and twice_declared.cpp both declare a file-local Lines"
                   "first_helpers.cpp and twice_declared.cpp both declare a file-local framelines")

set(failures "")
foreach(case attributed_function gnu_attribute return_type_line static_function variable commented_namespace
             aligned_variable constant second_declarator type left_macro using_declaration using_directive
             left_pragma second_helpers twice_declared)
  set(sources period_chart.cpp ${case}.cpp)
  if(case MATCHES "helpers|twice")
    set(sources period_chart.cpp first_helpers.cpp ${case}.cpp)
  endif()
  set(listed "header ${FIXTURE}/chart_frame.h\n")
  foreach(source IN LISTS sources)
    string(APPEND listed "source ${FIXTURE}/${source}\n")
  endforeach()
  set(list ${CMAKE_CURRENT_BINARY_DIR}/unity_names_${case}.txt)
  file(WRITE ${list} "${listed}")
  execute_process(COMMAND ${TOOL} fixture ${FIXTURE} ${list} OUTPUT_VARIABLE found RESULT_VARIABLE status
                  ERROR_QUIET)
  file(REMOVE ${list})
  string(REGEX REPLACE "\n$" "" found "${found}")
  string(REPLACE "\n" ";" found "${found}")
  set(expected "${${case}}")
  if(expected)
    set(expected_status 1)
  else()
    set(expected_status 0)
  endif()
  if(NOT "${found}" STREQUAL "${expected}" OR NOT status EQUAL expected_status)
    list(JOIN found "\n    " shown)
    list(APPEND failures "${case}: found (status ${status})\n    ${shown}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " failures)
  message(FATAL_ERROR "The batch check read the fixture wrongly:\n  ${failures}")
endif()
