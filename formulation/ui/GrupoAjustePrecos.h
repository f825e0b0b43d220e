#pragma once

#include <QGroupBox>

class QHBoxLayout;
class QLabel;
class TNDBComboBox;
class TNDBEdit;
namespace ds {
class DataSet;
}

// "Ajuste de Preços": the margin, the increment and the increment's currency
// from which a client's or a formulation's raw-material prices are computed.
// The increment's label shows the currency symbol and follows the record.
class GrupoAjustePrecos : public QGroupBox {
    Q_OBJECT

public:
    // `prefixo` names the record's columns: "CLI" for CLI_PRODS_MARGEM …
    GrupoAjustePrecos(ds::DataSet& mestre, const char* prefixo, QWidget* parent);

    TNDBEdit* edtMargem = nullptr;
    QLabel* lblAcresc = nullptr;
    TNDBEdit* edtAcresc = nullptr;
    TNDBComboBox* cboMoeda = nullptr;
    // The row of controls, for a window that adds its own at the end.
    QHBoxLayout* linha = nullptr;

private:
    void atualizarRotuloAcrescimo();

    ds::DataSet& m_mestre;
    QString m_campoMoeda;
};
