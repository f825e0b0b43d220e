kavenor_test(tst_filtrolista ${CMAKE_CURRENT_LIST_DIR}/tst_filtrolista.cpp)
