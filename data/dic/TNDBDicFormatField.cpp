// The part of TNDBDic that works on dataset fields. It sits in its own unit
// so that the dictionary proper (lookups, error texts) needs nothing of the
// dataset layer.
#include "data/dic/TNDBDic.h"

#include "data/Formatacao.h"
#include "data/dataset/Field.h"

namespace {

// A display format applies only to these types. FormatField uses the format as an edit mask for
// strings and ignores it for any other type.
bool aceitaFormato(ds::FieldType tipo)
{
    switch (tipo) {
    case ds::FieldType::Integer:
    case ds::FieldType::LargeInt:
    case ds::FieldType::Decimal:
    case ds::FieldType::Float:
    case ds::FieldType::DateTime:
        return true;
    default:
        return false;
    }
}

// An integer column whose domain sets Currency stays a plain number.
bool aceitaMoeda(ds::FieldType tipo)
{
    return tipo == ds::FieldType::Float || tipo == ds::FieldType::Decimal;
}

}  // namespace

void TNDBDic::FormatField(ds::Field& Field) const
{
    const TNDBDicField* campo = FindField(Field.fieldName());
    // The tag is written before the null check, so an undescribed field ends with a null tag and
    // CampoDic returns null for it.
    Field.setTag(campo);
    if (!campo)
        return;

    const QString rotulo = campo->Label();
    // An empty label keeps the dataset's own label, and a width of 0 keeps its own width.
    // Visibility, by contrast, is always overwritten.
    if (!rotulo.isEmpty())
        Field.setDisplayLabel(rotulo);
    if (campo->DisplayWidth != 0)
        Field.setDisplayWidth(campo->DisplayWidth);
    Field.setVisible(campo->Visible);
    if (!campo->DisplayFormat.isEmpty()) {
        if (aceitaFormato(Field.type()))
            Field.setDisplayFormat(campo->DisplayFormat);
        else if (Field.type() == ds::FieldType::String)
            Field.setEditMask(campo->DisplayFormat);
    }
    if (campo->Currency && aceitaMoeda(Field.type()))
        Field.setCurrency(true);
}

const TNDBDicField* TNDBDic::CampoDic(const ds::Field& Field)
{
    // The cast is only meaningful when the tag was set by FormatField; a tag holding anything else
    // would be misread.
    return static_cast<const TNDBDicField*>(Field.tag());
}

void TNDBDic::AplicarTextoExibicao(ds::Field& Field)
{
    const TNDBDicField* campo = CampoDic(Field);
    // A handler already set on the field is left alone. Otherwise the domain's own handler comes
    // first, then its string list, then its string-table texts.
    if (campo && !Field.onGetText) {
        const TNDBDicDomain& dominio = campo->Domain();
        if (dominio.OnGetText) {
            Field.onGetText = dominio.OnGetText;
        } else if (dominio.ArrayString) {
            // Capturing the list's address is enough because domains live for the whole run. The
            // string table below is copied into the lambda instead.
            const QStringList* textos = dominio.ArrayString;
            Field.onGetText = [textos](const ds::Field& f, QString& texto, bool) {
                texto = TextoDoIndice(f.value(), *textos);
            };
        } else if (!dominio.ArrayPtrResStr.empty()) {
            const TabelaRes textos = dominio.ArrayPtrResStr;
            Field.onGetText = [textos](const ds::Field& f, QString& texto, bool) {
                texto = TextoDoIndiceRes(f.value(), textos);
            };
        }
    }
    // This also runs for undescribed fields that carry a handler of their own.
    if (Field.type() == ds::FieldType::Integer && Field.onGetText)
        Field.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
