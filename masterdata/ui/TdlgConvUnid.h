#pragma once

#include "masterdata/TabelaConvUnid.h"

#include <QDialog>
#include <QVariant>

class TNBitBtn;
class TNDBGrid;

// "Conversor de Unidades": a calculator over the fixed table of unit
// conversions. Opened for a value, "Copiar resultado" hands back the
// result of the current row.
class TdlgConvUnid : public QDialog {
    Q_OBJECT

public:
    explicit TdlgConvUnid(bool btnCopiar, QWidget* parent = nullptr);
    ~TdlgConvUnid() override;

    TNDBGrid* grdConv = nullptr;
    TNBitBtn* btnCopiar = nullptr;
    TNBitBtn* btnFechar = nullptr;

    QVariant resultado() const { return m_resultado; }

    // Shows the converter modally; the copied result, or Null.
    static QVariant Exb(bool btnCopiar);

private:
    void copiar();

    TabelaConvUnid m_tabela;
    QVariant m_resultado;
};
