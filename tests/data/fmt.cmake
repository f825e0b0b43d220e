kavenor_test(tst_formatacao ${CMAKE_CURRENT_LIST_DIR}/tst_formatacao.cpp)
kavenor_test(tst_config ${CMAKE_CURRENT_LIST_DIR}/tst_config.cpp)
kavenor_test(tst_pastas ${CMAKE_CURRENT_LIST_DIR}/tst_pastas.cpp)
