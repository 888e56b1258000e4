# Reads cmake/lazy-libraries.txt: writes the header of the sonames
# (core/LazyLibraries.h in the build folder) and sets
# YORNE_LAZY_LIBRARY_PACKAGES, the Debian packages that hold them.
set(YORNE_LAZY_LIBRARIES_FILE ${CMAKE_SOURCE_DIR}/cmake/lazy-libraries.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${YORNE_LAZY_LIBRARIES_FILE})
file(STRINGS ${YORNE_LAZY_LIBRARIES_FILE} yorne_lazy_lines REGEX "^[^#]")
set(YORNE_LAZY_LIBRARY_PACKAGES)
set(yorne_lazy_header "// Made by cmake/LazyLibraries.cmake from cmake/lazy-libraries.txt: edit that file.\n")
string(APPEND yorne_lazy_header "// The libraries opened by their sonames when first needed (core/LazyLibrary.h).\n#pragma once\n\nnamespace yorne {\n")
foreach(line IN LISTS yorne_lazy_lines)
  if(NOT line MATCHES "^([A-Za-z0-9_]+)[ \t]+([^ \t]+)[ \t]+([^ \t]+)[ \t]+(.+)$")
    message(FATAL_ERROR "${YORNE_LAZY_LIBRARIES_FILE}: not a line of constant, soname, package, comment: ${line}")
  endif()
  string(APPEND yorne_lazy_header "\n// Opened ${CMAKE_MATCH_4}.\ninline constexpr const char* ${CMAKE_MATCH_1} = \"${CMAKE_MATCH_2}\";\n")
  list(APPEND YORNE_LAZY_LIBRARY_PACKAGES ${CMAKE_MATCH_3})
endforeach()
string(APPEND yorne_lazy_header "\n} // namespace yorne\n")
set(YORNE_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
# Written only when it changes, so that a configure does not rebuild all.
file(CONFIGURE OUTPUT ${YORNE_GENERATED_INCLUDE_DIR}/core/LazyLibraries.h CONTENT "${yorne_lazy_header}")
