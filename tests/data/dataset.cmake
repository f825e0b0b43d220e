kavenor_test(tst_dataset ${CMAKE_CURRENT_LIST_DIR}/tst_dataset.cpp)
kavenor_test(tst_datasetmodel ${CMAKE_CURRENT_LIST_DIR}/tst_datasetmodel.cpp)
