#pragma once

#include <xlsxwriter.h>

#include <memory>

// A workbook being written; closing it writes the file, so one dropped on
// an error still closes.
struct FecharLivroXlsx {
    void operator()(lxw_workbook* l) const
    {
        if (l)
            workbook_close(l);
    }
};
using LivroXlsx = std::unique_ptr<lxw_workbook, FecharLivroXlsx>;
