cmake_minimum_required(VERSION 3.25)
# Installs the build into an empty prefix and checks that every file of an
# installed program is there and usable.
# Run as: cmake -DBUILD=… -DFONTE=… -DAPP_ID=… -DTAMANHOS=… -DPREFIXO=… -P instalacao.cmake
file(REMOVE_RECURSE "${PREFIXO}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIXO}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE erro)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install falhou (${rc}): ${erro}")
endif()

set(share "${PREFIXO}/share")
set(esperados
  bin/kavenor
  bin/kavenor-cli
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/mime/packages/${APP_ID}.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
)
foreach(lado IN LISTS TAMANHOS)
  list(APPEND esperados share/icons/hicolor/${lado}x${lado}/apps/${APP_ID}.png)
endforeach()
file(GLOB paginas RELATIVE "${FONTE}/help" "${FONTE}/help/*.html")
list(LENGTH paginas n)
if(n LESS 2)
  message(FATAL_ERROR "a ajuda em ${FONTE}/help tem só ${n} página(s)")
endif()
foreach(pagina IN LISTS paginas)
  list(APPEND esperados share/kavenor/help/${pagina})
endforeach()

set(faltam "")
foreach(arquivo IN LISTS esperados)
  if(NOT EXISTS "${PREFIXO}/${arquivo}" OR IS_DIRECTORY "${PREFIXO}/${arquivo}")
    list(APPEND faltam ${arquivo})
  endif()
endforeach()
if(faltam)
  message(FATAL_ERROR "faltam na instalação: ${faltam}")
endif()

# The PNGs are real images of the size their folder names.
foreach(lado IN LISTS TAMANHOS)
  file(READ "${share}/icons/hicolor/${lado}x${lado}/apps/${APP_ID}.png" cabecalho LIMIT 24 HEX)
  string(SUBSTRING "${cabecalho}" 0 16 assinatura)
  string(SUBSTRING "${cabecalho}" 32 16 dimensoes)
  math(EXPR esperado "${lado}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" esperado "${esperado}")
  string(LENGTH "${esperado}" len)
  math(EXPR zeros "8 - ${len}")
  string(REPEAT "0" ${zeros} prefixo)
  set(esperado "${prefixo}${esperado}${prefixo}${esperado}")
  if(NOT assinatura STREQUAL "89504e470d0a1a0a" OR NOT dimensoes STREQUAL esperado)
    message(FATAL_ERROR "ícone ${lado}x${lado} inválido: ${cabecalho}")
  endif()
endforeach()

# The installed entry is valid and offers the program for the backups.
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${share}/applications/${APP_ID}.desktop" RESULT_VARIABLE rc
                  OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${saida}")
  endif()
endif()
file(READ "${share}/applications/${APP_ID}.desktop" entrada)
string(FIND "${entrada}" "\nMimeType=application/x-kavenor-backup;" pos)
if(pos LESS 0)
  message(FATAL_ERROR "o .desktop não associa application/x-kavenor-backup")
endif()
if(UPDATE_MIME_DATABASE)
  execute_process(COMMAND ${UPDATE_MIME_DATABASE} "${share}/mime" RESULT_VARIABLE rc ERROR_VARIABLE saida)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "update-mime-database: ${saida}")
  endif()
  file(STRINGS "${share}/mime/globs2" globs REGEX "x-kavenor-backup")
  if(NOT globs MATCHES "application/x-kavenor-backup:\\*\\.kv1dbz")
    message(FATAL_ERROR "o tipo dos backups não entrou na base MIME: ${globs}")
  endif()
endif()

# The installed programs run on their own: the window program answers, and the
# command line builds the demo database from the scripts it carries.
execute_process(COMMAND "${PREFIXO}/bin/kavenor" --version RESULT_VARIABLE rc OUTPUT_VARIABLE versao)
if(NOT rc EQUAL 0 OR NOT versao MATCHES "^Kavenor ")
  message(FATAL_ERROR "kavenor --version instalado: ${rc} ${versao}")
endif()
file(MAKE_DIRECTORY "${PREFIXO}/home")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "HOME=${PREFIXO}/home" "XDG_DATA_HOME=${PREFIXO}/home/.local/share"
                        "${PREFIXO}/bin/kavenor-cli" criar-banco "${PREFIXO}/home/demo.fdb" --demo
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT rc EQUAL 0 OR NOT EXISTS "${PREFIXO}/home/demo.fdb")
  message(FATAL_ERROR "kavenor-cli instalado não criou o banco de demonstração (${rc}): ${saida}")
endif()

# The installed window program finds its help beside it.
if(NOT EXISTS "${share}/kavenor/help/index.html")
  message(FATAL_ERROR "a ajuda instalada não tem index.html")
endif()
file(REMOVE_RECURSE "${PREFIXO}")
message(STATUS "instalação completa: ${n} páginas de ajuda, ícones ${TAMANHOS}")
