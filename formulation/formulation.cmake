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

# Batch runs over formulations and the formulation copy.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TPar_MultiFormAct.h
  ${CMAKE_CURRENT_LIST_DIR}/ProgressoLote.h
  ${CMAKE_CURRENT_LIST_DIR}/EdicaoFormulacao.h
  ${CMAKE_CURRENT_LIST_DIR}/EdicaoFormulacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoteFormulacoes.h
  ${CMAKE_CURRENT_LIST_DIR}/LoteFormulacoes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CopiaFormulacao.h
  ${CMAKE_CURRENT_LIST_DIR}/CopiaFormulacao.cpp
)
# The formulation record: its datasets, checks, prices, optimisation run and write-back.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TfchForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TfchFormImpl.h
  ${CMAKE_CURRENT_LIST_DIR}/TfchForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfchFormListas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfchFormOtimizar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfchFormComposicao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfchFormResultados.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExibicaoForm.h
  ${CMAKE_CURRENT_LIST_DIR}/ExibicaoForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeituraFormulacao.h
  ${CMAKE_CURRENT_LIST_DIR}/LeituraFormulacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GravacaoSolucao.h
  ${CMAKE_CURRENT_LIST_DIR}/GravacaoSolucao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrecoMateriaPrima.h
  ${CMAKE_CURRENT_LIST_DIR}/PrecoMateriaPrima.cpp
)
