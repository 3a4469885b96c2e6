# The check of the layer order on a small project laid out like the program:
# one library per layer folder and a tool, and in each case one link between
# them. Links down the order configure; the others stop the configuration
# with a message naming both targets.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> -P layer_check_test.cmake
set(folders base periconf/storage periconf/settings periconf/update periconf/app periconf/ui lumo tools)
# <from> <keyword> <to> <ok|stops>
set(cases
  "settings PRIVATE storage ok"
  "storage PUBLIC base ok"
  "app PRIVATE update ok"
  "ui PUBLIC lumo ok"
  "storage PRIVATE settings stops"
  "base INTERFACE storage stops"
  "update PUBLIC storage stops"
  "storage PRIVATE update stops"
  "settings PRIVATE lumo stops"
  "lumo PRIVATE update stops"
  "ui PRIVATE tools stops")

set(project ${WORK}/project)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(LayerCheck LANGUAGES C)
include(${SOURCE}/cmake/Layers.cmake)
foreach(folder ${folders})
  add_subdirectory(\${folder})
endforeach()
periconf_check_layers()
")
foreach(folder ${folders})
  get_filename_component(name ${folder} NAME)
  file(WRITE ${project}/${folder}/${name}.c "int ${name}(void) { return 0; }\n")
  file(WRITE ${project}/${folder}/CMakeLists.txt "add_library(${name} STATIC ${name}.c)
if(FROM STREQUAL \"${name}\")
  target_link_libraries(${name} \${KEYWORD} \${TO})
endif()
")
endforeach()

foreach(case ${cases})
  separate_arguments(case)
  list(GET case 0 from)
  list(GET case 1 keyword)
  list(GET case 2 to)
  list(GET case 3 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK}/build
                          -DFROM=${from} -DKEYWORD=${keyword} -DTO=${to}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[\r\n ]+" " " output "${output}")
  if(expected STREQUAL "ok" AND NOT result EQUAL 0)
    message(SEND_ERROR "${from} ${keyword} ${to}: should configure, but: ${output}")
  elseif(expected STREQUAL "stops" AND
         (result EQUAL 0 OR NOT output MATCHES "${from} \\(layer [a-z/]+\\) links ${to}"))
    message(SEND_ERROR "${from} ${keyword} ${to}: should stop the configuration naming both, but: ${output}")
  endif()
endforeach()
