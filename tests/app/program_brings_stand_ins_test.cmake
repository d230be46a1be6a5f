# Fails when the program's target can be built without the stand-ins it names: building qarn
# alone, as scripts/run does, must leave the feed program and the order stand-in beside it.
# Reads the build graph of the tree only; nothing is configured or built.
#   cmake -DNINJA=<ninja> -DTREE=<build folder> -DPROGRAM=<target> -DNEEDED=<files> -P <this>
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NINJA} -C ${TREE} -t inputs ${PROGRAM}
                OUTPUT_VARIABLE inputs RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ninja could not list the inputs of ${PROGRAM} in ${TREE}")
endif()
string(REPLACE "\n" ";" inputs "${inputs}")
foreach(needed IN LISTS NEEDED)
  file(RELATIVE_PATH relative ${TREE} ${needed})
  if(NOT relative IN_LIST inputs)
    message(FATAL_ERROR "${PROGRAM} can be built without ${relative}")
  endif()
endforeach()
