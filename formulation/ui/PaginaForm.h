#pragma once

#include <QWidget>

#include <initializer_list>

class TNDBGrid;
class TfchForm;
namespace ds {
class DataSet;
}

// A page of the formulation window that shows lists of the record: they
// are read when the page is shown and closed when it is left, a pending
// edit saved first.
class PaginaForm : public QWidget {
    Q_OBJECT

public:
    PaginaForm(TfchForm& form, QWidget* parent);

    virtual void abrir() = 0;
    // Raises when a pending edit is refused: the page stays.
    virtual void fechar() = 0;
    // Saves what its lists are editing (before a run or another window).
    virtual void gravar() {}

protected:
    // A grid of this page: no sorting by title.
    TNDBGrid* novaGrade(const char* nome);
    // Check-box columns of "T"/"F" flags (after the list is open).
    static void marcarColunas(TNDBGrid& grade, std::initializer_list<const char*> campos);
    static void gravarEdicao(ds::DataSet& d);
    // The list over the page; under it its button and a box of settings.
    void dispor(QWidget* lista, QWidget* botao, QWidget* caixa);

    TfchForm& m_form;
};
