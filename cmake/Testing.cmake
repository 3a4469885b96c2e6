# periconf_add_test(NAME <name> SOURCES <files> [LIBS <targets>] [LABELS <labels>])
# One GoogleTest program, one ctest entry. Windows programs run under Wine
# (scripts/test provides the prefix, the display and a resident wineserver).
enable_testing()
if(WIN32)
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
else()
  # Native tests get a home of their own: nothing they or a library they
  # load write under HOME or the XDG folders reaches the user's.
  set(PERICONF_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
  file(MAKE_DIRECTORY ${PERICONF_TEST_HOME}/config ${PERICONF_TEST_HOME}/data ${PERICONF_TEST_HOME}/cache)
  set(PERICONF_TEST_HOME_ENVIRONMENT ";HOME=${PERICONF_TEST_HOME};XDG_CONFIG_HOME=${PERICONF_TEST_HOME}/config;\
XDG_DATA_HOME=${PERICONF_TEST_HOME}/data;XDG_CACHE_HOME=${PERICONF_TEST_HOME}/cache")
endif()

function(periconf_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest periconf_test_support)
  if(WIN32)
    periconf_unicode_entry(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND wine $<TARGET_FILE:${T_NAME}>)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}"
    ENVIRONMENT "PERICONF_SOURCE_DIR=${PROJECT_SOURCE_DIR};PERICONF_BIN_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}${PERICONF_TEST_HOME_ENVIRONMENT}")
endfunction()
