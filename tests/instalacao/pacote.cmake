cmake_minimum_required(VERSION 3.25)
# Builds the Debian package from the build, reads its control data and unpacks
# it into a throwaway root, where the command line must run.
# Run as: cmake -DCPACK=… -DBUILD=… -DPASTA=… -DVERSAO=… -DAPP_ID=… -P pacote.cmake
foreach(programa dpkg-deb dpkg-shlibdeps)
  find_program(_achado ${programa})
  if(NOT _achado)
    message(FATAL_ERROR "${programa} ausente: instale com scripts/setup-deps.sh")
  endif()
  unset(_achado CACHE)
endforeach()

file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${PASTA}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${PASTA}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
set(deb "${PASTA}/kavenor_${VERSAO}_amd64.deb")
if(NOT rc EQUAL 0 OR NOT EXISTS "${deb}")
  message(FATAL_ERROR "cpack não gerou ${deb} (${rc}): ${saida}")
endif()

# The libraries come from the binaries; the engine plugin is named by hand.
execute_process(COMMAND dpkg-deb --field "${deb}" Depends OUTPUT_VARIABLE dependencias RESULT_VARIABLE rc)
foreach(pacote libqt6widgets6 libfbclient2 coinor-libcbc3 libxlsxwriter4 libarchive13 libcurl4 libgif7
               firebird3.0-server-core fonts-liberation2)
  if(NOT dependencias MATCHES "(^|, )${pacote}( |,|\n|$)")
    message(FATAL_ERROR "o pacote não depende de ${pacote}: ${dependencias}")
  endif()
endforeach()

# Only the program's own files: the system's MIME cache belongs to
# shared-mime-info, whose trigger rebuilds it. No maintainer script, so
# removing the package touches nothing of the users'.
execute_process(COMMAND dpkg-deb --contents "${deb}" OUTPUT_VARIABLE conteudo)
foreach(arquivo usr/bin/kavenor usr/bin/kavenor-cli usr/share/applications/${APP_ID}.desktop
                usr/share/mime/packages/${APP_ID}.xml usr/share/kavenor/help/index.html
                usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
  string(FIND "${conteudo}" " ./${arquivo}\n" pos)
  if(pos LESS 0)
    message(FATAL_ERROR "falta ${arquivo} no pacote:\n${conteudo}")
  endif()
endforeach()
if(conteudo MATCHES " \\./usr/share/mime/[^p/\n]" OR conteudo MATCHES " \\./(home|root|var|etc)/")
  message(FATAL_ERROR "o pacote traz arquivos que não são dele:\n${conteudo}")
endif()
execute_process(COMMAND dpkg-deb --info "${deb}" OUTPUT_VARIABLE info)
if(info MATCHES "(prerm|postrm|preinst|postinst)")
  message(FATAL_ERROR "o pacote tem scripts de instalação:\n${info}")
endif()

set(raiz "${PASTA}/raiz")
execute_process(COMMAND dpkg-deb -x "${deb}" "${raiz}" RESULT_VARIABLE rc ERROR_VARIABLE saida)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x falhou (${rc}): ${saida}")
endif()
execute_process(COMMAND "${raiz}/usr/bin/kavenor-cli" --version RESULT_VARIABLE rc OUTPUT_VARIABLE versao
                ERROR_VARIABLE saida)
if(NOT rc EQUAL 0 OR NOT versao STREQUAL "Kavenor ${VERSAO}\n")
  message(FATAL_ERROR "kavenor-cli do pacote: ${rc} ${versao} ${saida}")
endif()
file(REMOVE_RECURSE "${PASTA}")
message(STATUS "pacote ${deb}: ${dependencias}")
