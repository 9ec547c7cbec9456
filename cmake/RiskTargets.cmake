# Shared settings for the project's targets and tests.

set(RISK_TEST_SCRIPTS ${PROJECT_SOURCE_DIR}/tests/scripts)
# Debian's own interpreter: it has python3-pil, which tests use as an independent image reader.
set(RISK_PYTHON /usr/bin/python3)

# Warnings on and treated as errors for the project's own code, C++ and C alike; the C++ ones
# are given to C++ sources only, as C compilers reject them.
function(risk_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wcast-align -Wunused -Wnull-dereference -Werror
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual>)
endfunction()

# A GoogleTest executable registered with CTest.
#   risk_add_gtest(NAME name SOURCES ... LIBS ...)
function(risk_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
  risk_warnings(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
endfunction()

# A Qt Test executable on the offscreen platform.
#   risk_add_qt_test(NAME name SOURCES ... LIBS ...)
function(risk_add_qt_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
  risk_warnings(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${PROJECT_BINARY_DIR}/runtime")
endfunction()

# A test that needs a real X server: runs COMMAND under a private Xvfb (DISPLAY set), on a
# 1920x1200 screen unless SCREEN gives its size.
#   risk_add_xvfb_test(NAME name COMMAND cmd args... [DEPTH 24] [SCREEN 1280x1024])
function(risk_add_xvfb_test)
  cmake_parse_arguments(T "" "NAME;DEPTH;SCREEN" "COMMAND" ${ARGN})
  if(NOT T_DEPTH)
    set(T_DEPTH 24)
  endif()
  set(screen ${T_DEPTH})
  if(T_SCREEN)
    set(screen ${T_SCREEN}x${T_DEPTH})
  endif()
  add_test(NAME ${T_NAME}
    COMMAND ${RISK_TEST_SCRIPTS}/with-xvfb.sh ${screen} ${T_COMMAND})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;XDG_RUNTIME_DIR=${PROJECT_BINARY_DIR}/runtime"
    LABELS xvfb)
endfunction()
