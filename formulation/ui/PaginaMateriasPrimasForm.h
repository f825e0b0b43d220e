#pragma once

#include "formulation/ui/PaginaForm.h"

class GrupoAjustePrecos;
class MenuMarcarTodos;
class QLabel;
class QMenu;
class QSplitter;
class TNBitBtn;

// "Matérias-Primas": the candidate raw materials under their groups, the
// composition of the current one, the price adjustment and the raw-material
// selection. The titles of the flag columns open "Marcar Todos" /
// "Desmarcar Todos".
class PaginaMateriasPrimasForm : public PaginaForm {
    Q_OBJECT

public:
    PaginaMateriasPrimasForm(TfchForm& form, QWidget* parent);

    void abrir() override;
    void fechar() override;
    void gravar() override;

    // The menu a flag column's title opens (the caller shows it).
    QMenu* menuMarcar(const QString& campo);

    QSplitter* splitter = nullptr;
    TNDBGrid* grdRFP = nullptr;
    QLabel* lblComposicao = nullptr;
    TNDBGrid* grdRFPN = nullptr;
    TNBitBtn* btnSelProd = nullptr;
    GrupoAjustePrecos* gbAjustePrecos = nullptr;

    static const QStringList CamposMarcaveis;

private:
    void selecionarMateriasPrimas();

    MenuMarcarTodos* m_marcar = nullptr;
};
