/*
 * Labels a dataset's shared registration columns, each found by the prefix plus a column suffix.
 */
#include "data/ficha/RotulosCadastro.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

#include <utility>

void RotularCadastro(ds::DataSet& d, const QString& prefixo, const QString& rotuloCep)
{
    // Column suffixes paired with their labels; with prefixo "CLI" the first entry labels the
    // column CLI_RS.
    static const std::pair<const char*, const char*> rotulos[] = {
        {"RS", "Razão Social"}, {"CNPJ", "CNPJ"},     {"IE", "Inscr. Estadual"}, {"FONE", "Fone"},
        {"FAX", "Fax"},         {"URL", "Site"},      {"EMAIL", "e-mail"},       {"END", "Endereço"},
        {"BAIRRO", "Bairro"},   {"CIDADE", "Cidade"}, {"UF", "Estado"},          {"OBS", "Observações"}};
    for (const auto& [coluna, rotulo] : rotulos)
        if (ds::Field* f = d.findField(prefixo + QLatin1Char('_') + QLatin1String(coluna)))
            f->setDisplayLabel(QString::fromUtf8(rotulo));
    // The CEP label is a parameter, so it can be worded differently from the default.
    if (ds::Field* f = d.findField(prefixo + QStringLiteral("_CEP")))
        f->setDisplayLabel(rotuloCep);
}
