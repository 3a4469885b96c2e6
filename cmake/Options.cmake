# Compiler settings shared by every target of a configuration.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

if(WIN32)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  # One shared C++ runtime for the program, the toolkit and the tests.
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND PERICONF_RUNTIME_DLLS ${path})
  endforeach()
  list(APPEND PERICONF_RUNTIME_DLLS /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
  # Wine maps a module's sections straight from its file only when they start
  # on a page in it; otherwise it reads the whole image, debug sections and
  # all, into private memory of every process that loads it (tens of MB).
  add_link_options(-Wl,--file-alignment=4096,--section-alignment=4096)
  file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  foreach(dll ${PERICONF_RUNTIME_DLLS})
    get_filename_component(name ${dll} NAME)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --file-alignment 4096 ${dll}
                            ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not copy ${dll} page-aligned")
    endif()
  endforeach()
else()
  # scripts/install-linux builds the command an owner runs without them.
  option(PERICONF_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
  if(PERICONF_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${sanitizers})
    add_link_options(${sanitizers})
  endif()
  # A clang build for the fuzz programs of tools/fuzz (scripts/fuzz).
  option(PERICONF_FUZZ "Build the libFuzzer programs (clang only)" OFF)
  if(PERICONF_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# periconf_windows_executable(target): a wmain/wWinMain program.
function(periconf_unicode_entry target)
  target_link_options(${target} PRIVATE -municode)
endfunction()
