# A library that compiles its files a batch at a time as one unit must not let a batch change
# what a name means. Two cases do, and neither is reported by the compiler:
#  - two files define a file-local helper (in an unnamed namespace, or static) of the same name:
#    the batch that takes both fails to build, so that adding a file, which shifts the batches,
#    can break the build;
#  - a file defines a file-local helper under the name of a function that a header of the
#    library declares, and another file calls that function: once both files share a batch, an
#    unqualified call from inside the caller's unnamed namespace finds the helper first and
#    binds to it, without a word.
# qarn_unity_helpers_check stops the configuration on either, naming the files.
#
# The sources are read as text, in the layout the code keeps: a namespace's declarations start
# in the first column, an unnamed namespace ends with "}  // namespace" (or a lone "}" before
# any definition), and a function's name stands right before its opening parenthesis.

# A declaration or definition in the first column: its return type, then its name and "(".
set(QARN_COLUMN0_FUNCTION "\n[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&]([A-Za-z_][A-Za-z0-9_]*)\\(")

# A type, and a constant, declared in the first column, up to the character after the name.
set(QARN_COLUMN0_TYPE "\n(struct|class|enum class|enum|union) [A-Za-z_][A-Za-z0-9_]*[^A-Za-z0-9_]")
set(QARN_COLUMN0_CONSTANT "\n(static |inline )?(constexpr|const) [^\n=(]*[ *&][A-Za-z_][A-Za-z0-9_]*( =|\\[| {|{)")

# The names of the functions declared or defined in the first column of text, into out.
function(qarn_column0_functions text out)
  string(REGEX MATCHALL "${QARN_COLUMN0_FUNCTION}" lines "${text}")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "${QARN_COLUMN0_FUNCTION}" "\\1" name "${line}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The helpers of one source file: the functions, types and constants of its unnamed namespaces
# and its static functions.
function(qarn_file_helpers source out)
  file(READ ${source} text)
  set(text "\n${text}")
  set(helpers "")
  string(REGEX MATCHALL "\nstatic [^\n=(]*[ *&][A-Za-z_][A-Za-z0-9_]*\\(" statics "${text}")
  foreach(line IN LISTS statics)
    string(REGEX REPLACE ".*[ *&]([A-Za-z_][A-Za-z0-9_]*)\\($" "\\1" name "${line}")
    list(APPEND helpers ${name})
  endforeach()
  while(TRUE)
    string(FIND "${text}" "\nnamespace {\n" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "\n}  // namespace\n" end)
    if(end EQUAL -1)
      string(FIND "${text}" "\n}\n" end)
    endif()
    string(SUBSTRING "${text}" 0 ${end} block)
    qarn_column0_functions("${block}" names)
    list(APPEND helpers ${names})
    string(REGEX MATCHALL "${QARN_COLUMN0_TYPE}|${QARN_COLUMN0_CONSTANT}" lines "${block}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^.*[ *&]([A-Za-z_][A-Za-z0-9_]*)[^A-Za-z0-9_]*$" "\\1" name "${line}")
      list(APPEND helpers ${name})
    endforeach()
    string(SUBSTRING "${text}" 13 -1 text)  # past this "namespace {"
  endwhile()
  list(REMOVE_DUPLICATES helpers)
  set(${out} ${helpers} PARENT_SCOPE)
endfunction()

# qarn_unity_helpers_check(target [HEADERS folder]): the helpers of the target's sources, and
# with HEADERS the functions the headers below that folder declare.
function(qarn_unity_helpers_check target)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "HEADERS" "")
  get_target_property(sources ${target} SOURCES)
  set(headers "")
  if(check_HEADERS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${check_HEADERS}/*.h)
  endif()
  set(declared "")
  foreach(header IN LISTS headers)
    file(READ ${header} text)
    qarn_column0_functions("\n${text}" names)
    list(APPEND declared ${names})
  endforeach()

  set(faults "")
  set(helpernames "")
  foreach(source IN LISTS sources)
    qarn_file_helpers(${source} helpers)
    file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${source})
    foreach(name IN LISTS helpers)
      if(DEFINED owner_${name})
        list(APPEND faults "${owner_${name}} and ${shown} both define a helper ${name}")
      else()
        set(owner_${name} ${shown})
        list(APPEND helpernames ${name})
      endif()
    endforeach()
  endforeach()

  foreach(name IN LISTS helpernames)
    if(NOT name IN_LIST declared)
      continue()
    endif()
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${source})
      if(shown STREQUAL owner_${name})
        continue()
      endif()
      file(READ ${source} text)
      string(REGEX MATCH "[^A-Za-z0-9_]${name}\\(" call "\n${text}")
      if(call)
        list(APPEND faults
             "${owner_${name}} defines a helper ${name}, the name of a function a header declares and ${shown} calls")
      endif()
    endforeach()
  endforeach()

  if(faults)
    list(JOIN faults "\n  " shown)
    message(FATAL_ERROR "${target} compiles its files in batches, and a batch would change what a name means:\n  "
            "${shown}\nGive the helper a name of its own.")
  endif()
endfunction()
