# Formatting helpers, settings and application folders.
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EUserException.h
  ${CMAKE_CURRENT_LIST_DIR}/FormatoNumero.h
  ${CMAKE_CURRENT_LIST_DIR}/FormatoNumero.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Formatacao.h
  ${CMAKE_CURRENT_LIST_DIR}/Formatacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pastas.h
  ${CMAKE_CURRENT_LIST_DIR}/Pastas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SegredoSmtp.h
  ${CMAKE_CURRENT_LIST_DIR}/SegredoSmtp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TConfig.h
  ${CMAKE_CURRENT_LIST_DIR}/TConfig.cpp
)

# The desktop keyring keeps the mail password when QtKeychain is there;
# without it the password stays in the owner-only settings file.
# found at the top level: the target must be visible to kavenor_core there
if(TARGET Qt6Keychain::Qt6Keychain)
  target_link_libraries(kavenor_core PRIVATE Qt6Keychain::Qt6Keychain)
  target_compile_definitions(kavenor_core PRIVATE KAVENOR_COM_CHAVEIRO)
else()
  message(STATUS "QtKeychain not found: the mail password is kept in the settings file")
endif()
