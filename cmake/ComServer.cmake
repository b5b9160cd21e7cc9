# roofplan_com_server(<name> SOURCES <files...> [DEPS <targets...>])
#
# An in-process COM-style server: a shared library loaded with dlopen that
# exports only DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
# DllUnregisterServer. The static libraries linked into it stay private to it;
# the platform, the COM runtime and the object store are shared libraries, so
# the host's message hook, progress factory, registry cache, locale and store
# switches are the ones the server sees.
function(roofplan_com_server name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ROOFPLAN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE
    -Wl,--exclude-libs,ALL
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/com-server.map
    -Wl,--no-undefined)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/com-server.map)
endfunction()
