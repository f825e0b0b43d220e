/*
 * Turns a change the database refused into the texts of its error dialog: a title from the kind of
 * change, a user sentence from the dictionary, and one row per visible field with its old and new
 * value as text. Montar gathers these into an ErroBanco. The fb::Error overload runs the string
 * overload on the error's message, then keeps the engine's own text as the original message.
 */
#include "data/dic/ErroBancoTexto.h"

#include "data/dataset/DeltaRecord.h"
#include "data/dataset/Field.h"
#include "data/dic/TNDBDic.h"
#include "data/firebird/Decimal.h"
#include "data/firebird/FbError.h"

#include <QDateTime>
#include <QLocale>

QString ErroBancoTexto::Caption(ds::UpdateKind UpdateKind)
{
    // All three kinds are covered; the return after the switch only serves a value outside the
    // enum, which gets an empty caption.
    switch (UpdateKind) {
    case ds::UpdateKind::Modify:
        return QStringLiteral("Erro de Alteração");
    case ds::UpdateKind::Insert:
        return QStringLiteral("Erro de Inclusão");
    case ds::UpdateKind::Delete:
        return QStringLiteral("Erro de Exclusão");
    }
    return {};
}

QString ErroBancoTexto::MensagemSemDic()
{
    return QStringLiteral(
        "Ocorreu um erro de atualização de dados, que pode ter sido causado por preenchimento de dados "
        "incorreto ou por falha no sistema.\n"
        "Consulte o manual do usuário, verifique os detalhes do erro ou contacte o suporte técnico.");
}

QString ErroBancoTexto::Mensagem(const TNDBDic* Dic, const QString& ExceptMsg, ds::UpdateKind UpdateKind)
{
    // With no dictionary the engine's message is not inspected at all, and the user sees the
    // generic text.
    return Dic ? Dic->GetErrMsg(ExceptMsg, UpdateKind) : MensagemSemDic();
}

QString ErroBancoTexto::TextoValor(const ds::DeltaValue& Valor)
{
    // An empty DeltaValue is a field the change log did not record, which is different from a
    // recorded NULL.
    if (!Valor)
        return QStringLiteral("<UNASSIGNED>");
    const QVariant& v = *Valor;
    if (v.isNull())
        return QStringLiteral("<NULL>");
    const QLocale local;
    // The decimal type is checked by meta type before the switch because it is a custom type with
    // no case of its own there. Its text uses '.', which is swapped for the locale's decimal
    // point, so in a Portuguese locale "12.50" would become "12,50".
    if (v.metaType() == QMetaType::fromType<fb::Decimal>()) {
        QString texto = v.value<fb::Decimal>().toString();
        return texto.replace(QLatin1Char('.'), local.decimalPoint());
    }
    switch (v.typeId()) {
    case QMetaType::Double:
        // FloatingPointShortest gives the fewest digits that read back to the same double, so 0.1
        // shows as "0,1" in a Portuguese locale and not as a long expansion.
        return local.toString(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime:
        return local.toString(v.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QDate:
        return local.toString(v.toDate(), QLocale::ShortFormat);
    default:
        return v.toString();
    }
}

QVector<ErroBanco::Linha> ErroBancoTexto::Linhas(const ds::DeltaRecord& Delta)
{
    QVector<ErroBanco::Linha> linhas;
    for (int i = 0; i < Delta.fieldCount(); ++i) {
        const ds::Field& campo = Delta.field(i);
        if (!campo.visible())
            continue;
        // A key field labelled "Cliente" is listed as "#Cliente".
        const QString nome = campo.inKey() ? QLatin1Char('#') + campo.displayLabel() : campo.displayLabel();
        linhas.append({nome, TextoValor(Delta.oldValue(i)), TextoValor(Delta.newValue(i))});
    }
    return linhas;
}

ErroBanco ErroBancoTexto::Montar(const ds::DeltaRecord& Delta, const QString& ExceptMsg, ds::UpdateKind UpdateKind,
                                 const TNDBDic* Dic)
{
    ErroBanco e;
    e.titulo = Caption(UpdateKind);
    e.mensagem = Mensagem(Dic, ExceptMsg, UpdateKind);
    e.mensagemOriginal = ExceptMsg;
    e.linhas = Linhas(Delta);
    return e;
}

ErroBanco ErroBancoTexto::Montar(const ds::DeltaRecord& Delta, const fb::Error& Erro, ds::UpdateKind UpdateKind,
                                 const TNDBDic* Dic)
{
    // The dictionary lookup works on Erro.message(), but the dialog's original text is replaced
    // with textoDoMotor().
    ErroBanco e = Montar(Delta, Erro.message(), UpdateKind, Dic);
    e.mensagemOriginal = Erro.textoDoMotor();
    return e;
}
