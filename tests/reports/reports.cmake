kavenor_test(tst_exportacaoxlsx ${CMAKE_CURRENT_LIST_DIR}/tst_exportacaoxlsx.cpp)
