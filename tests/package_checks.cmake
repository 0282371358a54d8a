# SPDX-License-Identifier: GPL-3.0-or-later
# The files around the game, checked with Debian's own tools:
#   -DCHECK=man      the man page renders without a warning
#   -DCHECK=install  `cmake --install` into a scratch prefix, then the game there runs
#   -DCHECK=deb      the Debian package: lintian finds no error, and it needs the
#                    run-time packages of packages.txt
function(must_succeed what)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "man")
  must_succeed("man" ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l ${BUILD}/data/bytoman.6)
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "man warns:\n${err}")
  endif()
  # Where the locale cannot show Cyrillic, the Russian label comes out in
  # Latin letters, with no warning.
  must_succeed("man in the C locale" ${CMAKE_COMMAND} -E env LC_ALL=C man --warnings -l ${BUILD}/data/bytoman.6)
  string(REGEX REPLACE "[ \n]+" " " flowing "${out}")
  if(NOT err STREQUAL "" OR NOT flowing MATCHES "\"Sleduyushchiy den'\"")
    message(FATAL_ERROR "man in the C locale:\n${err}\n${out}")
  endif()
elseif(CHECK STREQUAL "install")
  set(prefix ${BUILD}/install-check)
  file(REMOVE_RECURSE ${prefix})
  must_succeed("cmake --install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  foreach(f games/bytoman share/applications/org.bytoman.Bytoman.desktop share/metainfo/org.bytoman.Bytoman.metainfo.xml
            share/icons/hicolor/48x48/apps/org.bytoman.Bytoman.png share/icons/hicolor/256x256/apps/org.bytoman.Bytoman.png
            share/man/man6/bytoman.6.gz share/doc/bytoman/copyright share/doc/bytoman/quirks.md)
    if(NOT EXISTS ${prefix}/${f})
      message(FATAL_ERROR "the install put no ${f} in place")
    endif()
  endforeach()
  must_succeed("the installed game" ${prefix}/games/bytoman --version)
  if(NOT out MATCHES "^bytoman ${VERSION}\n$")
    message(FATAL_ERROR "the installed game says: ${out}")
  endif()
  file(REMOVE_RECURSE ${prefix})
elseif(CHECK STREQUAL "deb")
  set(dir ${BUILD}/deb-check)
  file(REMOVE_RECURSE ${dir})
  # dpkg's tools read a path in the locale's encoding: a Cyrillic folder needs a UTF-8 one.
  must_succeed("cpack" ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 cpack -G DEB -B ${dir} --config ${BUILD}/CPackConfig.cmake)
  file(GLOB deb ${dir}/bytoman_*.deb)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 lintian -I -E --pedantic --tag-display-limit 0 ${deb}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(out MATCHES "(^|\n)E: ")
    message(FATAL_ERROR "lintian finds errors:\n${out}")
  endif()
  # Built as Debian builds its programs: hardened, and stripped of notes.
  # (hardening-no-fortify-functions stays: it is told where no call needs
  # a check at run time, as none of ours does.)
  foreach(tag hardening-no-bindnow hardening-no-relro hardening-no-stackprotector binary-has-unneeded-section)
    if(out MATCHES "${tag}")
      message(FATAL_ERROR "lintian says ${tag}:\n${out}")
    endif()
  endforeach()
  must_succeed("dpkg-deb" ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 dpkg-deb -f ${deb} Description)
  if(out MATCHES "\n  ")
    message(FATAL_ERROR "a line of the description would be shown verbatim:\n${out}")
  endif()
  must_succeed("dpkg-deb" ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 dpkg-deb -f ${deb} Depends)
  file(STRINGS ${SOURCE}/packages.txt run_line REGEX "^run ")
  string(REGEX REPLACE "^run +" "" run_packages "${run_line}")
  separate_arguments(run_packages)
  foreach(p ${run_packages})
    if(NOT out MATCHES "(^|, )${p}( |,|$)")
      message(FATAL_ERROR "the package does not need ${p}: ${out}")
    endif()
  endforeach()
  file(REMOVE_RECURSE ${dir})
endif()
