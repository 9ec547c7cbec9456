# RISK_SANITIZE=ON builds every target with AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer; any finding ends the program with a report. RISK_FUZZ adds
# libFuzzer's coverage to the same instrumentation, so that the fuzzer finds its way through
# the libraries it links; a fuzzing build is therefore a build folder of its own.
option(RISK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Tests that bound time or memory relax their bounds for instrumented programs.
if(RISK_SANITIZE OR RISK_FUZZ)
  set(RISK_INSTRUMENTED ON)
else()
  set(RISK_INSTRUMENTED OFF)
endif()

if(RISK_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]] RISK_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT RISK_HAS_LIBFUZZER)
    message(FATAL_ERROR "RISK_FUZZ needs clang with libFuzzer (Debian: clang, "
      "libclang-rt-dev); configure with -DCMAKE_CXX_COMPILER=clang++ or -DRISK_FUZZ=OFF")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(RISK_INSTRUMENTED)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)

  # Every executable carries the runtime options and the leak suppressions, so that it behaves
  # the same however it is started: by CTest, by a test script, or as a detached holder.
  add_library(risk_sanitizer_defaults OBJECT
    ${PROJECT_SOURCE_DIR}/tests/sanitizers/sanitizer_defaults.c)
  target_compile_definitions(risk_sanitizer_defaults PRIVATE
    RISK_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp")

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
