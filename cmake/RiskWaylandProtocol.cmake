# Client code for a Wayland protocol, generated from its XML description by wayland-scanner.
#   risk_wayland_protocol(TARGET target XML file)
# Adds the generated source to `target` (built without the project's warnings) and its header
# folder to the target's include path.
# The client library and the scanner are found in RiskDependencies.cmake.

function(risk_wayland_protocol)
  cmake_parse_arguments(P "" "TARGET;XML" "" ${ARGN})
  get_filename_component(name ${P_XML} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
  add_custom_command(
    OUTPUT ${out}/${name}-client-protocol.h ${out}/${name}-protocol.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${RISK_WAYLAND_SCANNER} client-header ${P_XML} ${out}/${name}-client-protocol.h
    COMMAND ${RISK_WAYLAND_SCANNER} private-code ${P_XML} ${out}/${name}-protocol.c
    DEPENDS ${P_XML}
    COMMENT "Generating the client code of ${name}")
  add_library(${P_TARGET}_${name} OBJECT ${out}/${name}-protocol.c)
  target_link_libraries(${P_TARGET}_${name} PRIVATE PkgConfig::RISK_WAYLAND_CLIENT)
  set_target_properties(${P_TARGET}_${name} PROPERTIES AUTOMOC OFF)
  target_sources(${P_TARGET} PRIVATE ${out}/${name}-client-protocol.h)
  target_include_directories(${P_TARGET} PRIVATE ${out})
  target_link_libraries(${P_TARGET} PRIVATE ${P_TARGET}_${name} PkgConfig::RISK_WAYLAND_CLIENT)
endfunction()
