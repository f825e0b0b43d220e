#pragma once

#include "data/dataset/DataSet.h"

#include <QString>

class Tdtm;

// The copy ("Clonar Formulação") of one formulation to a client, without its
// dialog: the source's name and client, and the destination record the
// dialog edits (FORM_NOME, CLI_ID, CLI_NOME), started with the source's
// client and name.
class CopiaFormulacao {
public:
    static inline const QString MsgNomeUsado =
        QStringLiteral("O cliente já tem uma formulação com esse nome. Altere o nome para salvar.");

    // Raises EUserException when the source does not exist.
    CopiaFormulacao(Tdtm& dtm, int origFormId);

    int origFormId() const { return m_origFormId; }
    const QString& origFormNome() const { return m_origFormNome; }
    int origCliId() const { return m_origCliId; }
    const QString& origCliNome() const { return m_origCliNome; }

    ds::DataSet& destino() { return m_destino; }

    // "OK": posts the destination (required values, an existing client, a name
    // the client does not use yet; otherwise EUserException and nothing is
    // copied), then copies. Returns the new formulation's id.
    int Copiar();

private:
    void conferirDestino(ds::DataSet& d);

    Tdtm& m_dtm;
    int m_origFormId;
    QString m_origFormNome;
    int m_origCliId = 0;
    QString m_origCliNome;
    ds::DataSet m_destino;
};
