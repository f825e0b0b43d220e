cmake_minimum_required(VERSION 3.25)
# Reads every source's #include lines and fails when one reaches a layer its
# folder may not use. Run as: cmake -DRAIZ=<source root> [-DQT_WIDGETS_DIRS=<dirs>] -P camadas.cmake
#
# The folders and the layers each may include, first match wins.
set(regras
  "masterdata/ui/:masterdata,data,ui,reports"
  "masterdata/:masterdata,data"
  "formulation/ui/:formulation,data,ui,reports"
  "formulation/:formulation,data,solver"
  "reports/ui/:reports,data,ui"
  "reports/:reports,data"
  "ui/:ui,data,reports"
  "data/:data"
  "solver/:solver"
)
# Folders whose code may not use widgets (the core library and the solver),
# and the window folders inside them.
set(sem_widgets solver/ data/ formulation/ reports/)
set(com_widgets formulation/ui/ reports/ui/)
set(camadas app data formulation masterdata reports solver ui tests bench db)

# Whether `fonte` lies in one of the folders of the list `pastas`.
function(na_pasta fonte pastas saida)
  set(dentro FALSE)
  foreach(pasta IN LISTS pastas)
    string(LENGTH "${pasta}" n)
    string(SUBSTRING "${fonte}" 0 ${n} inicio)
    if(inicio STREQUAL pasta)
      set(dentro TRUE)
    endif()
  endforeach()
  set(${saida} ${dentro} PARENT_SCOPE)
endfunction()

if(NOT RAIZ)
  message(FATAL_ERROR "RAIZ não definida")
endif()
file(GLOB_RECURSE fontes RELATIVE "${RAIZ}" "${RAIZ}/*.h" "${RAIZ}/*.cpp")
set(erros "")
foreach(fonte IN LISTS fontes)
  if(fonte MATCHES "^(build|tests|bench|app)/")
    continue()
  endif()
  set(permitidas "")
  foreach(regra IN LISTS regras)
    string(REPLACE ":" ";" partes "${regra}")
    list(GET partes 0 pasta)
    string(LENGTH "${pasta}" n)
    string(SUBSTRING "${fonte}" 0 ${n} inicio)
    if(inicio STREQUAL pasta)
      string(FIND "${regra}" ":" p)
      math(EXPR p "${p} + 1")
      string(SUBSTRING "${regra}" ${p} -1 permitidas)
      string(REPLACE "," ";" permitidas "${permitidas}")
      break()
    endif()
  endforeach()
  if(permitidas STREQUAL "")
    continue()
  endif()
  na_pasta("${fonte}" "${sem_widgets}" checar_widgets)
  na_pasta("${fonte}" "${com_widgets}" janelas)
  if(janelas)
    set(checar_widgets FALSE)
  endif()

  file(STRINGS "${RAIZ}/${fonte}" linhas REGEX "^[ \t]*#[ \t]*include")
  foreach(linha IN LISTS linhas)
    if(linha MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/")
      set(camada "${CMAKE_MATCH_1}")
      if(camada IN_LIST camadas AND NOT camada IN_LIST permitidas)
        string(APPEND erros "${fonte}: ${linha} (a camada ${camada} não pode ser usada aqui)\n")
      endif()
    elseif(linha MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(cabecalho "${CMAKE_MATCH_1}")
      if(fonte MATCHES "^solver/" AND cabecalho MATCHES "^Q")
        string(APPEND erros "${fonte}: ${linha} (o otimizador não usa Qt)\n")
      elseif(checar_widgets)
        if(cabecalho MATCHES "^QtWidgets/")
          string(APPEND erros "${fonte}: ${linha} (sem widgets no núcleo)\n")
        endif()
        foreach(dir IN LISTS QT_WIDGETS_DIRS)
          if(EXISTS "${dir}/${cabecalho}" AND NOT IS_DIRECTORY "${dir}/${cabecalho}")
            string(APPEND erros "${fonte}: ${linha} (sem widgets no núcleo)\n")
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
endforeach()

if(NOT erros STREQUAL "")
  message(FATAL_ERROR "Inclusões que atravessam camadas:\n${erros}")
endif()
