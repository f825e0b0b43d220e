#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

#include <functional>

// A user of the company, who authors formulations. The password is kept
// as a salted hash (SenhaUsuario); the confirmation ("Redigite a senha")
// belongs to the record, not to the database: after every read it holds
// Guardada, so an unchanged password confirms itself and is not hashed again.
class TfchUsr : public TNBaseFicha {
public:
    TfchUsr();
    ds::DataSet& mestre() override { return sdUsr; }

    const QString& Confirmacao() const { return m_confirmacao; }
    void setConfirmacao(const QString& texto) { m_confirmacao = texto; }
    // Runs when the record sets the confirmation itself (the window's box follows).
    std::function<void()> AoDefinirConfirmacao;

    // The companies of the company lookup.
    TNSimpleDataSet& listaEmpresas() { return sdLkpEmp; }
    void abrirListaEmpresas();
    // The formulations the user authored.
    TNSimpleDataSet& formulacoes() { return sdForm; }
    void abrirFormulacoes();

    // A login as stored: without blanks, upper case, at most 10 letters or
    // digits; anything else raises EUserException.
    static QString Login(const QString& texto);

    // What the confirmation holds while the stored password is unchanged.
    static const QString Guardada;
    static const QString MsgSenhaDiferente;
    static const QString MsgLogin;
    // A new password on a database whose column could not be widened.
    static const QString MsgSenhaSemEspaco;

private:
    void conferirSenha(ds::DataSet& d);
    void confirmacaoGuardada();

    TNSimpleDataSet sdUsr;
    TNSimpleDataSet sdLkpEmp;
    TNSimpleDataSet sdForm;
    QString m_confirmacao;
};

class TfchUsrTipo : public TNFichaTipo {
public:
    static const TfchUsrTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchUsr"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchUsr>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("Usr_Id"); }

    static const QString Caption;
    static const QString CaptionLista;
    static const QString SqlLista;
};
