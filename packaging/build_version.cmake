# SPDX-License-Identifier: MIT
# The version a build says of itself, so that two builds can be told apart:
# the release number alone at a commit tagged v<release>, else the release
# number, the commit's date and its short hash, "2.0+git20270104.8b434b1",
# which Debian orders after 2.0 and before the next release. A tree outside
# git says the release number. The date is the commit's, for the manual pages.
#
# Included, it gives tovcomp_build_version(). Run with cmake -P, it writes
# build_version.h and the manual pages with that version and date in their
# title lines into OUT, each only where its text changed:
#   cmake -DTOP=source -DOUT=folder -DRELEASE=2.0 -P build_version.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# Sets `version_var` to the build's version and `date_var` to its date.
function(tovcomp_build_version top release version_var date_var)
  set(version ${release})
  string(TIMESTAMP date "%Y-%m-%d" UTC)
  find_program(TOVCOMP_GIT git)
  if(TOVCOMP_GIT AND EXISTS ${top}/.git)
    execute_process(COMMAND ${TOVCOMP_GIT} -C ${top} log -1 --format=%cs%n%h
                    OUTPUT_VARIABLE commit RESULT_VARIABLE failed ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT failed AND commit MATCHES "^([0-9-]+)\n([0-9a-f]+)$")
      set(date ${CMAKE_MATCH_1})
      set(hash ${CMAKE_MATCH_2})
      execute_process(COMMAND ${TOVCOMP_GIT} -C ${top} tag --points-at HEAD
                      OUTPUT_VARIABLE tags ERROR_QUIET)
      string(REPLACE "\n" ";" tags "${tags}")
      if(NOT "v${release}" IN_LIST tags)
        string(REPLACE "-" "" day ${date})
        set(version "${release}+git${day}.${hash}")
      endif()
    endif()
  endif()
  set(${version_var} ${version} PARENT_SCOPE)
  set(${date_var} ${date} PARENT_SCOPE)
endfunction()

# Writes `text` to `file` unless it holds that text already, so that what
# depends on it is not rebuilt for nothing.
function(tovcomp_write_if_changed file text)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${file} "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  tovcomp_build_version(${TOP} ${RELEASE} version date)
  tovcomp_write_if_changed(${OUT}/build_version.h
"// The build's version, written by packaging/build_version.cmake.
#pragma once

inline constexpr char BuildVersion[] = \"${version}\";
")
  # Each page's title line: its date and the version in its footer.
  foreach(page tovcomp.1 tovdump.1)
    file(READ ${TOP}/man/${page} text)
    string(REGEX REPLACE "\n\\.TH ([A-Z]+) 1 [0-9-]+ \"([a-z]+) [^\"]*\""
           "\n.TH \\1 1 ${date} \"\\2 ${version}\"" text "\n${text}")
    string(SUBSTRING "${text}" 1 -1 text)
    tovcomp_write_if_changed(${OUT}/${page} "${text}")
  endforeach()
endif()
