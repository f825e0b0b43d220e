# List windows: the records of an entity, filtered as the user types.
target_sources(kavenor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgBaseLista.h
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgBaseLista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgLista.h
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgLista.cpp
)
