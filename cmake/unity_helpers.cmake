# A library that compiles its files a batch at a time as one unit must not let a batch change
# what a name means. Two cases do, and the compiler reports neither as such:
#  - two files define a file-local name (in an unnamed namespace, or static) alike: the batch
#    that takes both fails to build, so that adding a file, which shifts the batches, can
#    break the build;
#  - a file defines a file-local name that a header of the library declares (a function, a
#    variable, a constant or a type), and another file uses that name: once both files share
#    a batch, an unqualified use from inside the user's unnamed namespace finds the file-local
#    one first and binds to it, without a word (a call to the helper, a read or write of a
#    private copy of the variable).
# qarn_unity_helpers_check stops the configuration on either, naming the files.
#
# The sources are read as text, in the layout the code keeps: a namespace's declarations start
# in the first column, and the members of a class, the body of a function and the lines that
# carry on a declaration are indented; an unnamed namespace ends with "}  // namespace" (or a
# lone "}" before any definition). A declaration's name is the last word before its first
# "(", "=", "{", "[" or ";" outside angle brackets, after its attributes and specifiers.

# The specifiers a declaration may start with, before its type.
set(QARN_DECLARATION_SPECIFIERS "((static|inline|constexpr|consteval|constinit|const|extern|thread_local|volatile|mutable) +)+")

# What one first-column declaration declares, into out: "type|<name>", "type|<name>|<its
# definition>" for an alias, "value|<name>" for a function or variable; empty where the line
# declares nothing. Its semicolons are written "@" and its brackets "{", "}", as
# qarn_column0_names leaves them.
function(qarn_declared_name line out)
  set(${out} "" PARENT_SCOPE)
  if(line MATCHES "^\nusing +([A-Za-z_][A-Za-z0-9_]*) *= *([^@]*)")
    set(${out} "type|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}" PARENT_SCOPE)
    return()
  endif()
  # Angle brackets taken out, inner ones first, so that a type's arguments hold no "(".
  string(REGEX REPLACE "^\n(template *)?" "" line "${line}")
  while(line MATCHES "<[^<>\n]*>")
    string(REGEX REPLACE "<[^<>\n]*>" "" line "${line}")
  endwhile()
  string(REGEX REPLACE "^${QARN_DECLARATION_SPECIFIERS}" "" line "${line}")
  if(line MATCHES "^(struct|class|union|enum class|enum struct|enum) +([A-Za-z_][A-Za-z0-9_]*)")
    set(${out} "type|${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(line MATCHES "^(namespace|using|typedef|static_assert|friend)([^A-Za-z0-9_]|$)|operator|:$")
    return()
  # A type, then the name: a lone word before the first "(" is a macro's call.
  elseif(line MATCHES "^[^(={@]*[A-Za-z0-9_>*&]( +| *[*&]+ *)([A-Za-z_][A-Za-z0-9_]*) *[(={@]")
    set(${out} "value|${CMAKE_MATCH_2}" PARENT_SCOPE)
  endif()
endfunction()

# What the first-column lines of text (which starts with "\n") declare, into out.
function(qarn_column0_names text out)
  # Semicolons would part CMake's lists, and a lone bracket join them; attributes go first.
  string(REPLACE ";" "@" text "${text}")
  string(REGEX REPLACE "\\[\\[[^]\n]*\\]\\] *" "" text "${text}")
  string(REPLACE "[" "{" text "${text}")
  string(REPLACE "]" "}" text "${text}")
  string(REGEX MATCHALL "\n[A-Za-z_][^\n]*" lines "${text}")
  set(names "")
  foreach(line IN LISTS lines)
    qarn_declared_name("${line}" name)
    if(name)
      list(APPEND names "${name}")
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# What one source text declares file-local: everything its unnamed namespaces declare, and
# its static functions and variables.
function(qarn_file_helpers text out)
  string(REGEX REPLACE "\\[\\[[^]\n]*\\]\\] *" "" bare "${text}")
  string(REGEX MATCHALL "\nstatic [^\n]*" statics "${bare}")
  list(JOIN statics "" statics)
  qarn_column0_names("${statics}" helpers)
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
    qarn_column0_names("${block}" names)
    list(APPEND helpers ${names})
    string(SUBSTRING "${text}" 13 -1 text)  # past this "namespace {"
  endwhile()
  list(REMOVE_DUPLICATES helpers)
  set(${out} ${helpers} PARENT_SCOPE)
endfunction()

# qarn_unity_names_faults(out SOURCES files... [HEADERS files...]): where the sources, compiled
# in batches, would change what a name means (see above), one line each, into out. A name is
# taken for one of the same sort only (a type for a type, a function or variable for a
# function or variable): taken for the other sort, it fails to build at once.
function(qarn_unity_names_faults out)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "" "SOURCES;HEADERS")
  foreach(header IN LISTS check_HEADERS)
    file(READ ${header} text)
    qarn_column0_names("\n${text}" names)
    foreach(entry IN LISTS names)
      string(REGEX MATCH "^[a-z]+\\|[A-Za-z0-9_]+" declared "${entry}")
      set(declared_${declared} TRUE)
    endforeach()
  endforeach()

  set(faults "")
  set(helpers "")
  set(index 0)
  foreach(source IN LISTS check_SOURCES)
    file(READ ${source} text)
    string(REPLACE ";" "@" text_${index} "\n${text}")
    qarn_file_helpers("${text_${index}}" entries)
    file(RELATIVE_PATH shown_${index} ${CMAKE_SOURCE_DIR} ${source})
    foreach(entry IN LISTS entries)
      string(REGEX MATCH "^[a-z]+\\|[A-Za-z0-9_]+" helper "${entry}")
      string(REGEX REPLACE "^[a-z]+\\|" "" name "${helper}")
      if(NOT DEFINED owner_${name})
        set(owner_${name} ${index})
        set(entry_${name} "${entry}")
        list(APPEND helpers "${helper}")
      elseif(NOT entry STREQUAL entry_${name} OR NOT entry MATCHES "^type\\|.*\\|")
        # Only an alias of the same type may be declared again.
        list(APPEND faults "${shown_${owner_${name}}} and ${shown_${index}} both declare a file-local ${name}")
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  math(EXPR last "${index} - 1")

  foreach(helper IN LISTS helpers)
    if(NOT declared_${helper})
      continue()
    endif()
    string(REGEX REPLACE "^[a-z]+\\|" "" name "${helper}")
    set(users "")
    foreach(index RANGE ${last})
      # A use of the name, not a member's of the same name.
      if(NOT index EQUAL owner_${name} AND text_${index} MATCHES "([^A-Za-z0-9_.>]|[^-]>)${name}([^A-Za-z0-9_]|$)")
        list(APPEND users ${shown_${index}})
      endif()
    endforeach()
    list(LENGTH users count)
    if(count GREATER 0)
      list(GET users 0 user)
      set(more "")
      if(count GREATER 1)
        math(EXPR count "${count} - 1")
        set(more " (and ${count} more)")
      endif()
      list(APPEND faults "${shown_${owner_${name}}} declares a file-local ${name}, a name a header declares and ${user}${more} uses")
    endif()
  endforeach()

  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

# qarn_unity_helpers_check(target [HEADERS folders...]): the target's sources, with the headers
# below those folders.
function(qarn_unity_helpers_check target)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "" "HEADERS")
  get_target_property(sources ${target} SOURCES)
  set(headers "")
  foreach(folder IN LISTS check_HEADERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  qarn_unity_names_faults(faults SOURCES ${sources} HEADERS ${headers})
  if(faults)
    list(JOIN faults "\n  " shown)
    message(FATAL_ERROR "${target} compiles its files in batches, and a batch would change what a name means:\n  "
            "${shown}\nGive the file-local name a name of its own.")
  endif()
endfunction()
