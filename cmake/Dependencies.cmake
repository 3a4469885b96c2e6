# Third-party libraries: Debian's packages natively, the MinGW builds of
# scripts/deps for Windows (prefix in PERICONF_DEPS, default ~/.cache/periconf/deps).
# Only the targets that link one see its headers; of hidapi only the header
# is used (dep_hidapi_header): the library is loaded at run time.
if(WIN32)
  if(NOT PERICONF_DEPS)
    set(PERICONF_DEPS $ENV{HOME}/.cache/periconf/deps)
  endif()
  foreach(dep sqlite3 pugixml zlib hidapi googletest)
    if(NOT EXISTS ${PERICONF_DEPS}/${dep}/.done)
      message(FATAL_ERROR "${dep} is not built in ${PERICONF_DEPS}: run scripts/setup")
    endif()
  endforeach()

  add_library(dep_sqlite3 STATIC IMPORTED GLOBAL)
  set_target_properties(dep_sqlite3 PROPERTIES
    IMPORTED_LOCATION ${PERICONF_DEPS}/sqlite3/lib/libsqlite3.a
    INTERFACE_INCLUDE_DIRECTORIES ${PERICONF_DEPS}/sqlite3/include)

  add_library(dep_pugixml STATIC IMPORTED GLOBAL)
  set_target_properties(dep_pugixml PROPERTIES
    IMPORTED_LOCATION ${PERICONF_DEPS}/pugixml/lib/libpugixml.a
    INTERFACE_INCLUDE_DIRECTORIES ${PERICONF_DEPS}/pugixml/include)

  add_library(dep_minizip STATIC IMPORTED GLOBAL)
  set_target_properties(dep_minizip PROPERTIES
    IMPORTED_LOCATION ${PERICONF_DEPS}/zlib/lib/libminizip.a
    INTERFACE_INCLUDE_DIRECTORIES ${PERICONF_DEPS}/zlib/include
    INTERFACE_LINK_LIBRARIES /usr/x86_64-w64-mingw32/lib/libz.a)

  add_library(dep_hidapi_header INTERFACE IMPORTED GLOBAL)
  set_target_properties(dep_hidapi_header PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${PERICONF_DEPS}/hidapi/include)

  set(PERICONF_HIDAPI_DLL ${PERICONF_DEPS}/hidapi/bin/hidapi.dll)
  file(COPY ${PERICONF_HIDAPI_DLL} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

  set(GTest_DIR ${PERICONF_DEPS}/googletest/lib/cmake/GTest)
  find_package(GTest CONFIG REQUIRED)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
  pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  add_library(dep_sqlite3 ALIAS PkgConfig::SQLITE3)
  add_library(dep_pugixml ALIAS PkgConfig::PUGIXML)
  add_library(dep_minizip ALIAS PkgConfig::MINIZIP)
  pkg_check_modules(HIDAPI_HEADER REQUIRED hidapi-hidraw)
  add_library(dep_hidapi_header INTERFACE IMPORTED GLOBAL)
  set_target_properties(dep_hidapi_header PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${HIDAPI_HEADER_INCLUDE_DIRS}")
  find_package(GTest REQUIRED)
  find_package(benchmark QUIET)
endif()
