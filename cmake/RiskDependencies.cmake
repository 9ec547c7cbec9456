# Every package the build uses is found here, once, for the tiers that need it; folders link
# the imported targets named below. A new package is found here too, under the tier it serves.
#
#   core (always)        a C++20 compiler only
#   BUILD_TESTING        GTest::gtest_main; with RISK_GUI also Qt6::Test
#   RISK_BENCHMARKS      benchmark::benchmark
#   RISK_GUI             Qt6::Widgets, Qt6::PrintSupport, Threads::Threads,
#                        PkgConfig::RISK_XCB, PkgConfig::RISK_X11, PkgConfig::RISK_FONTCONFIG,
#                        PkgConfig::RISK_WAYLAND_CLIENT with wayland-scanner
#                        (risk_wayland_protocol), Risk::Cups; with BUILD_TESTING also
#                        PkgConfig::RISK_XKBCOMMON (the test tools' keymap)

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()

if(RISK_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

if(RISK_GUI)
  set(qt_components Widgets PrintSupport)
  if(BUILD_TESTING)
    list(APPEND qt_components Test)
  endif()
  find_package(Qt6 6.4 REQUIRED COMPONENTS ${qt_components})
  find_package(Threads REQUIRED)

  find_package(PkgConfig REQUIRED)
  pkg_check_modules(RISK_XCB REQUIRED IMPORTED_TARGET xcb)
  pkg_check_modules(RISK_X11 REQUIRED IMPORTED_TARGET x11)
  pkg_check_modules(RISK_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  pkg_check_modules(RISK_WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
  find_program(RISK_WAYLAND_SCANNER wayland-scanner REQUIRED)
  include(${CMAKE_CURRENT_LIST_DIR}/RiskWaylandProtocol.cmake)
  if(BUILD_TESTING)
    pkg_check_modules(RISK_XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
  endif()

  # Debian's libcups2-dev ships no pkg-config file, hence the plain look-up.
  find_path(RISK_CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
  find_library(RISK_CUPS_LIBRARY cups REQUIRED)
  add_library(Risk::Cups INTERFACE IMPORTED)
  set_target_properties(Risk::Cups PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${RISK_CUPS_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES ${RISK_CUPS_LIBRARY})
endif()
