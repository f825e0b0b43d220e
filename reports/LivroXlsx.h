#pragma once

#include <xlsxwriter.h>

#include <QString>

#include <functional>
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

// Writes `arquivo` as one workbook with one sheet named `nomeFolha` (the
// default name when empty), filled by `preencher`; the file is replaced only
// when the workbook closed without error.
void GravarLivroXlsx(const QString& arquivo, const QString& nomeFolha,
                     const std::function<void(lxw_workbook*, lxw_worksheet*)>& preencher);
