# Documents produced from the data: spreadsheets, reports.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_sources(kavenor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExportacaoXlsx.h
  ${CMAKE_CURRENT_LIST_DIR}/ExportacaoXlsx.cpp
)
target_link_libraries(kavenor_core PUBLIC PkgConfig::XLSXWRITER)
