/*
 * Both handlers capture their own copy of the table, so the list passed in need not outlive the
 * field.
 */
#include "data/dataset/TextoTabelaCampo.h"

#include "data/Formatacao.h"
#include "data/dataset/Field.h"

void LigarTextoTabela(ds::Field& field, const QStringList& tabela)
{
    field.onGetText = [tabela](const ds::Field& f, QString& texto, bool) { texto = TextoDoIndice(f.value(), tabela); };
    field.onSetText = [tabela](ds::Field& f, const QString& texto) { f.setValue(IndiceDoTexto(tabela, texto)); };
    field.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
