# Formulation model builder, model listings and result arithmetic: the
# database-free heart of an optimisation run.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TTipForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TTipForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DadosFormulacao.h
  ${CMAKE_CURRENT_LIST_DIR}/FatoresUnidade.h
  ${CMAKE_CURRENT_LIST_DIR}/FatoresUnidade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TRecTolNutr.h
  ${CMAKE_CURRENT_LIST_DIR}/TRecTolNutr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IndiceModelo.h
  ${CMAKE_CURRENT_LIST_DIR}/IndiceModelo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MontadorModeloForm.h
  ${CMAKE_CURRENT_LIST_DIR}/MontadorModeloForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListagemModelo.h
  ${CMAKE_CURRENT_LIST_DIR}/ListagemModelo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultadoFormulacao.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultadoFormulacao.cpp
)
