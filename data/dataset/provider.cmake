# Provider, update writer and the dataset helpers built on them.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AplicarSQLUpdate.h
  ${CMAKE_CURRENT_LIST_DIR}/AplicarSQLUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AtualizacaoSql.h
  ${CMAKE_CURRENT_LIST_DIR}/AtualizacaoSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Provider.h
  ${CMAKE_CURRENT_LIST_DIR}/Provider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReabrirLocalizar.h
  ${CMAKE_CURRENT_LIST_DIR}/ReabrirLocalizar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNLoopDataSet.h
  ${CMAKE_CURRENT_LIST_DIR}/TNLoopDataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNSimpleDataSet.h
  ${CMAKE_CURRENT_LIST_DIR}/TNSimpleDataSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNSQLUpdate.h
  ${CMAKE_CURRENT_LIST_DIR}/TNSQLUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValorAtual.h
  ${CMAKE_CURRENT_LIST_DIR}/ValorAtual.cpp
)
