# Grouped tick selection and the values parameter frames return.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SelecaoItemGrupo.h
  ${CMAKE_CURRENT_LIST_DIR}/SelecaoItemGrupo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TftEnum.h
  ${CMAKE_CURRENT_LIST_DIR}/TftArrayInteger.h
)
