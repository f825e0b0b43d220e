#pragma once

#include "masterdata/TfchGrpProd.h"
#include "ui/framework/TNdlgFichaPags.h"

class TNDBEdit;
class TNDBGrid;
class TNDBMemo;

// The window of a raw-material group: its data, and on a second page the
// groups it must not be blended with.
class TfchGrpProdDlg : public TNdlgFichaPags {
    Q_OBJECT

public:
    TfchGrpProdDlg(const TNFichaTipo& tipo, TfchGrpProd& ficha, QWidget* parent = nullptr);

    TNDBEdit* edtNome = nullptr;
    TNDBMemo* memoObs = nullptr;
    QWidget* pgIcp = nullptr;
    TNDBGrid* grdIcp = nullptr;

protected:
    bool podeSairDaPagina(int pagina) override;
    void aoEntrarNaPagina(int pagina) override;

private:
    TfchGrpProd& m_grupo;
};
