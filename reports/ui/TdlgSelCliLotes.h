#pragma once

#include "ui/framework/TNdlgListaMultiSel.h"

#include <QString>
#include <QVector>

#include <memory>

class QCheckBox;
class TNDBLookupComboBox;
class TNSimpleDataSet;

// "Seleção de Cliente e Soluções": one client and some of its formulations,
// ticked in a list that may show only the up-to-date ones.
class TdlgSelCliLotes : public TNdlgListaMultiSel {
    Q_OBJECT

public:
    explicit TdlgSelCliLotes(QWidget* parent = nullptr);
    ~TdlgSelCliLotes() override;

    // True when closed with OK; the outputs then hold the client and its
    // ticked formulations (those the filter shows), in the grid's order.
    static bool Exb(const QString& Caption, int& Cli_Id, QVector<int>& vetForm_Id, QString& vetForm_Nome,
                    QString& Cli_Nome, QWidget* parent = nullptr);

    // Reloads the formulation list with the chosen client's formulations.
    void carregarSolucoes();
    int cliId() const;
    QString cliNome() const;

    void done(int resultado) override;

    std::unique_ptr<TNSimpleDataSet> sdCli;
    TNDBLookupComboBox* lkpCli;
    QCheckBox* chkAtualizadas;

protected:
    void formatarCampos() override;
};
