# Grouped tick selection (core) and the selection frames and lists (widgets).
kavenor_test(tst_selecao_item_grupo ${CMAKE_CURRENT_LIST_DIR}/tst_selecao_item_grupo.cpp)
kavenor_ui_test(tst_frames ${CMAKE_CURRENT_LIST_DIR}/tst_frames.cpp)
