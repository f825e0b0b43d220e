#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

#include <functional>

// The company that uses the program: its name, registration data and the
// path of its logo picture; its users are listed on a page of its own.
class TfchEmp : public TNBaseFicha {
public:
    TfchEmp();
    ds::DataSet& mestre() override { return sdEmp; }

    // The company's users, for the current company.
    TNSimpleDataSet& usuarios() { return sdUsr; }
    void abrirUsuarios();

    // "Procurar": the chosen picture's full path into EMP_LOGO.
    void definirLogo(const QString& arquivo);

    void cdsAfterPost(ds::DataSet& dataSet) override;
    void cdsAfterDelete(ds::DataSet& dataSet) override;

    // Told whenever a company is stored or deleted (the main window's banner).
    static inline std::function<void()> AoAlterar;

private:
    TNSimpleDataSet sdEmp;
    TNSimpleDataSet sdUsr;
};

class TfchEmpTipo : public TNFichaTipo {
public:
    static const TfchEmpTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchEmp"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchEmp>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("Emp_Id"); }

    static const QString Caption;
    static const QString CaptionLista;
    static const QString SqlLista;
    static const QString MsgEmpresaUnica;
};
