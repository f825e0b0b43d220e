kavenor_test(tst_provider ${CMAKE_CURRENT_LIST_DIR}/tst_provider.cpp)
kavenor_test(tst_sqlupdate ${CMAKE_CURRENT_LIST_DIR}/tst_sqlupdate.cpp)
