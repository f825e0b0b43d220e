# Data dictionary: column display settings and the translation of the
# engine's constraint messages.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicDomain.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicField.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicField.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicTable.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicRestr.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicRestr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicRecRestr.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicRecRestr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicPK.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicPK.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicFK.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicFK.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicUQ.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicUQ.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDic.h
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TNDBDicFormatField.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DominiosDic.h
  ${CMAKE_CURRENT_LIST_DIR}/DominiosDic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MontarDic.h
  ${CMAKE_CURRENT_LIST_DIR}/MontarDic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormatacaoLista.h
  ${CMAKE_CURRENT_LIST_DIR}/FormatacaoLista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErroBancoTexto.h
  ${CMAKE_CURRENT_LIST_DIR}/ErroBancoTexto.cpp
)
