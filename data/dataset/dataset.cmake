# In-memory dataset: fields, cursor, change log, filters, indexes and the
# item-model adapter the grids use.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ComparacaoValores.h
  ${CMAKE_CURRENT_LIST_DIR}/ComparacaoValores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSet.h
  ${CMAKE_CURRENT_LIST_DIR}/DataSetCongelado.h
  ${CMAKE_CURRENT_LIST_DIR}/DataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSetModel.h
  ${CMAKE_CURRENT_LIST_DIR}/DataSetModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSetTypes.h
  ${CMAKE_CURRENT_LIST_DIR}/DeltaRecord.h
  ${CMAKE_CURRENT_LIST_DIR}/DeltaRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Field.h
  ${CMAKE_CURRENT_LIST_DIR}/Field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FiltroExpressao.h
  ${CMAKE_CURRENT_LIST_DIR}/FiltroLista.h
  ${CMAKE_CURRENT_LIST_DIR}/FiltroLista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextoTabelaCampo.h
  ${CMAKE_CURRENT_LIST_DIR}/TextoTabelaCampo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FiltroExpressao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MascaraTexto.h
  ${CMAKE_CURRENT_LIST_DIR}/MascaraTexto.cpp
)
