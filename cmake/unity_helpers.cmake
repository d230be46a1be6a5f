# A library that compiles its files a batch at a time as one unit must not let a batch change
# what a name means. Five cases do, and the compiler reports none as such:
#  - two files declare a file-local name (in an unnamed namespace, static, or a constant)
#    alike: the batch that takes both fails to build, so that adding a file, which shifts
#    the batches, can break the build;
#  - a file declares a file-local name that a header declares (a function, a variable, a
#    constant or a type), and another file uses that name: once both files share
#    a batch, an unqualified use finds the file-local one first and binds to it, without a
#    word (a call to the helper, a read or write of a private copy of the variable);
#  - a file leaves a macro defined, which the files after it in its batch see;
#  - a file holds a using-directive at namespace scope, or a using-declaration there of a
#    name another file looks up unqualified in that namespace without the same using of
#    its own: the files after it in its batch see what it brings, and a call may bind to
#    another overload;
#  - a file holds a pragma that may stay in force past its end (#pragma pack(1) changes
#    the layout of every structure after it); only those that act on a loop pass.
#
# qarn_unity_names (cmake/unity_names.cpp) reads the files as the compiler does, token by
# token, with their namespaces and declarations, whatever their layout. It runs as a build
# step of each such library, again only when one of its files changes, and stops the build
# on any of the five, naming the files.

# qarn_unity_helpers_check(target [HEADERS folders...]): the target's sources (those its
# batches take), with the headers below those folders.
function(qarn_unity_helpers_check target)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "" "HEADERS")
  if(NOT TARGET qarn_unity_names)
    add_executable(qarn_unity_names ${CMAKE_SOURCE_DIR}/cmake/unity_names.cpp)
    # Optimised and plain in either tree: each library's check reads every header of src/.
    target_compile_options(qarn_unity_names PRIVATE -O2 -fno-sanitize=all)
    target_link_options(qarn_unity_names PRIVATE -fno-sanitize=all)
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(listed "")
  set(files "")
  foreach(source IN LISTS sources)
    get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT source MATCHES "\\.cpp$" OR alone)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
    string(APPEND listed "source ${source}\n")
    list(APPEND files ${source})
  endforeach()
  foreach(headers IN LISTS check_HEADERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${headers}/*.h)
    foreach(header IN LISTS found)
      string(APPEND listed "header ${header}\n")
      list(APPEND files ${header})
    endforeach()
  endforeach()
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity_names.txt)
  file(CONFIGURE OUTPUT ${list} CONTENT "${listed}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity_names.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND qarn_unity_names ${target} ${CMAKE_SOURCE_DIR} ${list}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS qarn_unity_names ${list} ${files}
    COMMENT "Checking the names in ${target}'s batches"
    VERBATIM)
  add_custom_target(${target}_unity_names ALL DEPENDS ${stamp})
endfunction()
