/*
 * Builds a two-column grid of labelled edit boxes for twelve registration and address columns,
 * each bound to the field named by the prefix, an underscore and the column, so prefix "CLI" gives
 * "CLI_RS".
 */
#include "ui/framework/ControlesCadastro.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "ui/controls/TNDBEdit.h"

#include <QGridLayout>
#include <QLabel>

QGridLayout* ControlesCadastro(QWidget* pai, ds::DataSet* dataSet, const QString& prefixo)
{
    static const std::pair<const char*, const char*> colunas[] = {
        {"RS", "RS"},         {"CNPJ", "CNPJ"}, {"IE", "IE"},         {"FONE", "Fone"},
        {"FAX", "Fax"},       {"URL", "Url"},   {"EMAIL", "Email"},   {"END", "End"},
        {"BAIRRO", "Bairro"}, {"CEP", "Cep"},   {"CIDADE", "Cidade"}, {"UF", "UF"}};
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    int i = 0;
    for (const auto& [coluna, nome] : colunas) {
        const QString campo = prefixo + QLatin1Char('_') + QLatin1String(coluna);
        auto* e = new TNDBEdit(pai);
        e->setObjectName(QStringLiteral("edt") + QLatin1String(nome));
        e->setDataSet(dataSet);
        e->setFieldName(campo);
        // The label reads the field only while the dataset is open; when it is closed, or the
        // field is not found, the label stays empty.
        const ds::Field* f = dataSet->active() ? dataSet->findField(campo) : nullptr;
        auto* rotulo = new QLabel(f ? f->displayLabel() : QString(), pai);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The i-th box goes on row i/2, with its label in column (i%2)*2 and the edit just right
        // of it; for example FONE, i=3, lands on row 1 with the label in column 2 and the edit in
        // column 3.
        g->addWidget(rotulo, i / 2, (i % 2) * 2);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Spare width goes to the two edit columns in a 2:1 ratio, so the left boxes grow twice as
    // fast as the right ones.
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    return g;
}
