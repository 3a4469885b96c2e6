# periconf_public_headers(<target> [<folder>])
# Makes the headers of <folder> (default: the current source folder) visible
# as "<folder relative to the source root>/x.h" to <target> and to whatever
# links it, and to nothing else: each target gets an include root of its
# own, holding a link to its folder only. A layer that includes a header of a
# library it does not link fails to compile.
function(periconf_public_headers target)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  endif()
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${relative} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# periconf_headers_with_internals(<target>)
# For a library whose folder holds internal headers beside its public ones:
# <target> sees its whole folder; whatever links it sees only the headers
# named by periconf_listed_headers. Tests of the internals link
# <target>_internals, which sees the whole folder as well.
function(periconf_headers_with_internals target)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(public_root ${PROJECT_BINARY_DIR}/include/${target}_public)
  set(internal_root ${PROJECT_BINARY_DIR}/include/${target})
  # A header dropped from the list must not stay visible from an earlier run.
  file(REMOVE_RECURSE ${public_root} ${internal_root})
  get_filename_component(parent ${internal_root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${public_root} ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${internal_root}/${relative} SYMBOLIC)
  target_include_directories(${target} PRIVATE ${internal_root} INTERFACE ${public_root})
  add_library(${target}_internals INTERFACE)
  target_include_directories(${target}_internals INTERFACE ${internal_root})
  target_link_libraries(${target}_internals INTERFACE ${target})
endfunction()

# periconf_listed_headers(<target> <header>...)
# Makes the named headers of the current source folder visible to whatever
# links <target>, each on its own (see periconf_headers_with_internals).
function(periconf_listed_headers target)
  foreach(header ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${target}: the listed header ${header} is not in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    set(link ${PROJECT_BINARY_DIR}/include/${target}_public/${relative})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link} SYMBOLIC)
  endforeach()
endfunction()
