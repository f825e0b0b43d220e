#pragma once

#include "data/Interacao.h"
#include "data/dataset/DataSetTypes.h"

#include <QString>
#include <QVector>

class TNDBDic;
namespace ds {
class DeltaRecord;
}
namespace fb {
class Error;
}

// The texts of the database-error dialog for a change the database refused:
// what the dialog shows, without the dialog.
class ErroBancoTexto {
public:
    // "Erro de Alteração", "Erro de Inclusão", "Erro de Exclusão".
    static QString Caption(ds::UpdateKind UpdateKind);
    // Shown instead of the dictionary's sentence when there is no dictionary.
    static QString MensagemSemDic();
    // The dictionary's sentence for the engine's message, or MensagemSemDic().
    static QString Mensagem(const TNDBDic* Dic, const QString& ExceptMsg, ds::UpdateKind UpdateKind);
    // One row per visible field of the record's dataset, in field order:
    // display name ("#" before key fields), old value, new value.
    static QVector<ErroBanco::Linha> Linhas(const ds::DeltaRecord& Delta);
    // "<UNASSIGNED>" for a value the change log does not hold, "<NULL>" for
    // NULL, else the value as text.
    static QString TextoValor(const ds::DeltaValue& Valor);

    // Everything together, ready for Interacao::erroBanco.
    static ErroBanco Montar(const ds::DeltaRecord& Delta, const QString& ExceptMsg, ds::UpdateKind UpdateKind,
                            const TNDBDic* Dic);
    // The same for an engine error: its Portuguese message is translated,
    // the engine's own text is kept as the original.
    static ErroBanco Montar(const ds::DeltaRecord& Delta, const fb::Error& Erro, ds::UpdateKind UpdateKind,
                            const TNDBDic* Dic);
};
