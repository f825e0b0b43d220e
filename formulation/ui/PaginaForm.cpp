/*
 * Shared helpers for a page of the formulation window: a grid factory, marking flag columns as
 * check boxes, saving a pending edit, and the page layout of list, button and settings box.
 */
#include "formulation/ui/PaginaForm.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "ui/controls/TNDBGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PaginaForm::PaginaForm(TfchForm& form, QWidget* parent) : QWidget(parent), m_form(form) {}

TNDBGrid* PaginaForm::novaGrade(const char* nome)
{
    auto* g = new TNDBGrid(this);
    g->setObjectName(QLatin1String(nome));
    g->setTitleSort(false);
    return g;
}

void PaginaForm::marcarColunas(TNDBGrid& grade, std::initializer_list<const char*> campos)
{
    ds::DataSetModel* m = grade.modelo();
    for (const char* c : campos) {
        // A column the list does not have (-1) is skipped, not an error.
        const int coluna = m->columnOf(QLatin1String(c));
        if (coluna >= 0)
            m->setCheckColumn(coluna, true);
    }
}

void PaginaForm::gravarEdicao(ds::DataSet& d)
{
    // Posts a pending edit. The page header notes that a refused edit raises, which keeps the
    // page.
    d.checkBrowseMode();
}

// The list takes the spare height. Below it the button sits at the bottom, then a 16-pixel gap,
// then the box, which takes the spare width.
void PaginaForm::dispor(QWidget* lista, QWidget* botao, QWidget* caixa)
{
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(botao, 0, Qt::AlignBottom);
    baixo->addSpacing(16);
    baixo->addWidget(caixa, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(lista, 1);
    l->addLayout(baixo);
}
