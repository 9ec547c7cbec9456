# RISK_SANITIZE=ON builds every target with AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer; any finding ends the program with a report.
option(RISK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(RISK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)

  # Every executable carries the runtime options and the leak suppressions, so that it behaves
  # the same however it is started: by CTest, by a test script, or as a detached holder.
  add_library(risk_sanitizer_defaults OBJECT
    ${CMAKE_SOURCE_DIR}/tests/sanitizers/sanitizer_defaults.c)
  target_compile_definitions(risk_sanitizer_defaults PRIVATE
    RISK_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp")

  function(risk_sanitize_executables directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE risk_sanitizer_defaults)
      endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
      risk_sanitize_executables(${subdirectory})
    endforeach()
  endfunction()
  # At the end of the top folder, once every folder has declared its targets.
  cmake_language(DEFER CALL risk_sanitize_executables ${CMAKE_CURRENT_SOURCE_DIR})
endif()
