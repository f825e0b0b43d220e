# Record windows: the window of one record, with or without pages.
target_sources(kavenor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CursorEspera.h
  ${CMAKE_CURRENT_LIST_DIR}/JanelaModal.h
  ${CMAKE_CURRENT_LIST_DIR}/JanelaModal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNBalloonHint.h
  ${CMAKE_CURRENT_LIST_DIR}/TNBalloonHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgFicha.h
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgFicha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgFichaPags.h
  ${CMAKE_CURRENT_LIST_DIR}/TNdlgFichaPags.cpp
)
