#pragma once

#include "reports/PaginaRelatorio.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Tdtm;

// The reports of `kavenor-cli relatorio NOME …`, produced from the
// arguments that follow the name. Identifiers left out mean all of them.
class ComandosRelatorio {
public:
    struct Relatorio {
        DocumentoRelatorio doc;
        QString titulo;
    };

    explicit ComandosRelatorio(Tdtm& dtm) : m_dtm(dtm) {}

    static QStringList nomes();
    // `argumentos` without --saida and --formato.
    Relatorio gerar(const QString& nome, QStringList argumentos);

private:
    // Identifiers given one per argument or joined by ",", each checked
    // against the table; none given is every row of it.
    QVector<int> identificadores(const QStringList& argumentos, const QString& tabela, const QString& oQue,
                                 const QString& naoEncontrado);
    QVector<int> todos(const QString& tabela);

    Tdtm& m_dtm;
};
