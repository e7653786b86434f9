# Manual pages are written in scdoc and built into gzip-compressed roff, as Debian installs them.
include(GNUInstallDirs)
find_program(SCDOC scdoc REQUIRED)
find_program(GZIP gzip REQUIRED)

# parvek_add_man_page(<name> <section> <source.scd>): builds <name>.<section>.gz with the `all`
# target and installs it under man<section>.
function(parvek_add_man_page name section source)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.${section})
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${SCDOC} < ${source} > ${page}
    COMMAND ${GZIP} -9 -n -f ${page}
    DEPENDS ${source}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Building the manual page ${name}(${section})"
    VERBATIM)
  add_custom_target(man_${name} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
