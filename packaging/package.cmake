# SPDX-License-Identifier: MIT
# The Debian package, made by CPack (scripts/package.sh): tovcomp_VERSION-1_ARCH.deb
# with its Depends found by dpkg-shlibdeps from the libraries the programs link,
# and libtinfo6, which tovcomp opens itself.
set(TOVCOMP_MAINTAINER "The TOVCOMP authors <maintainers@users.noreply.c-seed-cf1a392d.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovcomp)
set(CPACK_PACKAGE_VENDOR "The TOVCOMP authors")
# The build's version, as the programs say it; the package is configured anew
# for each build of it (scripts/package.sh).
include(${PROJECT_SOURCE_DIR}/packaging/build_version.cmake)
tovcomp_build_version(${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} TOVCOMP_BUILD_VERSION unused)
set(CPACK_PACKAGE_VERSION ${TOVCOMP_BUILD_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "question database compiler of the Tovrane trivia game")
set(CPACK_PACKAGE_DESCRIPTION
    "tovcomp compiles the questions of the Tovrane trivia game, written in a plain
text file seven lines each, into the game's database of fixed 327-byte
records, keeping the previous database. An 80x25 colour text screen shows its
progress, and F10 stops it at any moment with every file closed.
.
tovdump, its companion, makes a source from a spreadsheet, a text or a
quiz platform's bank, checks a source before a run, reads a database back
(as its source, JSON, CSV, a workbook or a bank), checks, lists and counts
the questions of a database or a source, and compares two of them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/strip_programs.cmake)

# Version 2.0-1 (or 2.0+git20270104.8b434b1-1): the build's version and the
# first package of it. The program's own changelog is changelog.gz; a package
# with a Debian revision has its own changelog.Debian.gz besides.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(TOVCOMP_DEBIAN_VERSION ${TOVCOMP_BUILD_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
# The time of the build, or SOURCE_DATE_EPOCH for a build that must give the
# same bytes again (scripts/package.sh sets it to the last commit's time).
string(TIMESTAMP TOVCOMP_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.Debian.in ${CMAKE_BINARY_DIR}/changelog.Debian @ONLY)
tovcomp_install_compressed(${CMAKE_BINARY_DIR}/changelog.Debian changelog.Debian
                           ${CMAKE_INSTALL_DOCDIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TOVCOMP_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libtinfo, which tovcomp opens only on a terminal (so dpkg-shlibdeps, which
# reads the libraries a program links, does not see it): at the version that
# the symbols it takes (setupterm, tiparm, del_curterm, cur_term) date from in
# libtinfo6's symbols file. dpkg-shlibdeps' findings are added after it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libtinfo6 (>= 6)")
# The terminal database for more terminal types than ncurses-base describes.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ncurses-term")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
