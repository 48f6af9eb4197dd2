# SPDX-License-Identifier: MIT
# What is installed, in the GNU installation folders: the two programs, their
# manual pages gzipped as Debian keeps them, the copyright and the changelog,
# and bash completion for tovdump.
include(GNUInstallDirs)

# Directories made by the install are 755 whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_custom_target(compressed_documents ALL)

# Installs `source` as `name`.gz in `destination`. gzip -9n: the best
# compression, and no file name or time stamp inside, so that the same text
# gives the same bytes on every build.
function(tovcomp_install_compressed source name destination)
  set(copy ${CMAKE_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(compressed_${name} DEPENDS ${copy}.gz)
  add_dependencies(compressed_documents compressed_${name})
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

install(TARGETS tovcomp tovdump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The pages as the build wrote them, with its version and date in their titles.
foreach(page tovcomp.1 tovdump.1)
  tovcomp_install_compressed(${TOVCOMP_GENERATED}/${page} ${page} ${CMAKE_INSTALL_MANDIR}/man1)
  add_dependencies(compressed_${page} build_version)
endforeach()
tovcomp_install_compressed(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES completions/tovdump
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
