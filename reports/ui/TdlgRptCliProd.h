#pragma once

#include "reports/ui/TdlgRptPaginas.h"

#include <QVector>

class QComboBox;
class TframeSelNutr;

// The choice of the client raw-material report: the client, then nutrients.
class TdlgRptCliProd : public TdlgRptPaginas {
    Q_OBJECT

public:
    // A client other than 0 is preset: its page and "<< Anterior" are
    // hidden and the nutrient page comes first.
    explicit TdlgRptCliProd(int Cli_Id = 0, QWidget* parent = nullptr);

    static void Exb(int Cli_Id = 0, QWidget* parent = nullptr);
    static void exbRelatorio(int Cli_Id, const QVector<int>& vetSelNutr);

    int Cli_Id = 0;
    QVector<int> vetSelNutr;
    QWidget* tsCli;
    QWidget* tsNutr;
    QComboBox* cboCli;
    TframeSelNutr* frameSelNutr;

protected:
    void coletar() override;
    void abrirPaginas() override;

private:
    int m_cliPreset;
};
