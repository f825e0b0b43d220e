/*
 * Builds the results page: read-only grids over the Resultados datasets cdsSolRFP (raw materials)
 * and cdsSolRFN (nutrients), a read-only "Solução" group bound to the master record, and buttons
 * for the analytic report and two pie charts. abrir opens the results and then calls atualizar.
 * atualizar retitles the cost and price labels by FORM_TIPO and, when the status is osInviavel,
 * shows the notice and the conflicting requirements. Activating a listed requirement emits
 * requisitoEscolhido with the matching entry of Explicacao().Conflito.Requisitos.
 */
#include "formulation/ui/PaginaResultadosForm.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/ResultadosForm.h"
#include "formulation/TfchForm.h"

#include "data/dataset/Field.h"
#include "reports/ui/GraficoPizza.h"
#include "reports/ui/TdlgRptForm.h"
#include "reports/ui/TdlgVisGrp.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/ControlesFicha.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <tuple>

const QString PaginaResultadosForm::TituloGrafProp = QStringLiteral("Participação das Matérias-Primas na Solução");
const QString PaginaResultadosForm::TituloGrafCusto =
    QStringLiteral("Participação em Custo das Matérias-Primas na Solução");

// Fallback notice, used when the infeasibility explanation has no Frase.
const QString PaginaResultadosForm::TextoInviavel = QStringLiteral(
    "Solução inviável: nenhuma combinação das matérias-primas atende a todas as exigências desta formulação. "
    "Revise os mínimos e máximos em \"Nutrientes Requeridos\" e os limites em \"Matérias-Primas\". "
    "Os valores abaixo são os da última solução encontrada.");

PaginaResultadosForm::PaginaResultadosForm(TfchForm& form, QWidget* parent) : PaginaForm(form, parent)
{
    setObjectName(QStringLiteral("pgResultados"));
    lblInviavel = new QLabel(TextoInviavel, this);
    lblInviavel->setObjectName(QStringLiteral("lblInviavel"));
    lblInviavel->setWordWrap(true);
    lblInviavel->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    lblInviavel->setVisible(false);
    lstConflito = new QListWidget(this);
    lstConflito->setObjectName(QStringLiteral("lstConflito"));
    lstConflito->setToolTip(QStringLiteral("Requisitos que não podem ser atendidos juntos; "
                                           "clique duas vezes em um deles para ir até ele."));
    lstConflito->setVisible(false);
    // The row index of the activated item picks the requirement, so the list items must follow the
    // order of Requisitos. The bounds check drops an item whose row has no requirement, for
    // example when Itens is longer than Requisitos.
    connect(lstConflito, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const auto& requisitos = m_form.Explicacao().Conflito.Requisitos;
        const int k = lstConflito->row(item);
        if (k >= 0 && k < static_cast<int>(requisitos.size()))
            emit requisitoEscolhido(requisitos[static_cast<std::size_t>(k)]);
    });

    ResultadosForm& r = form.Resultados();
    grdSolRFP = novaGrade("grdSolRFP");
    grdSolRFP->setReadOnly(true);
    // The first column stays fixed while the grid scrolls sideways.
    grdSolRFP->FixedColsNumber = 1;
    grdSolRFP->setDataSet(&r.cdsSolRFP());
    grdSolRFN = novaGrade("grdSolRFN");
    grdSolRFN->setReadOnly(true);
    grdSolRFN->setDataSet(&r.cdsSolRFN());

    auto* gb = new QGroupBox(QStringLiteral("Solução"), this);
    const ControlesFicha c(gb, &form.mestre());
    edtCusto = c.editor("edtCustoRes", "FORM_CUSTO");
    edtQt = c.editor("edtQtRes", "FORM_QT");
    edtCustoDolar = c.editor("edtCustoDolarRes", "CUSTODOLAR");
    edtPreco = c.editor("edtPrecoRes", "FORM_PRECO");
    lblCusto = new QLabel(gb);
    lblPreco = new QLabel(gb);
    auto* f = new QFormLayout(gb);
    f->addRow(lblCusto, edtCusto);
    f->addRow(QStringLiteral("Quantidade"), edtQt);
    f->addRow(QStringLiteral("Custo (US$)"), edtCustoDolar);
    f->addRow(lblPreco, edtPreco);
    // All four editors only display the stored solution and cannot be typed into.
    for (TNDBEdit* e : {edtCusto, edtQt, edtCustoDolar, edtPreco}) {
        e->setSomenteLeitura(true);
        e->setMinimumWidth(150);
    }

    // Reports and charts come with their own windows.
    const auto botao = [this](const char* nome, const QString& caption) {
        auto* b = new TNBitBtn(caption, this);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumHeight(27);
        b->setEnabled(false);
        return b;
    };
    btnAnalitico = botao("btnAnalitico", QStringLiteral("Analítico"));
    btnAnalitico->setToolTip(QStringLiteral("Relatório Analítico"));
    btnAnalitico->setEnabled(true);
    connect(btnAnalitico, &QPushButton::clicked, this, [this] {
        // The report opens only when executar reports that posting pending edits succeeded.
        // Otherwise the error handler has already shown the failure.
        if (TratadorErros::executar([this] { m_form.PostarPendencias(); }))
            TdlgRptForm::exbRelatorio({m_form.FormId()});
    });
    btnGrafProp = botao("btnGrafProp", QStringLiteral("Matérias Primas (%)"));
    btnGrafCusto = botao("btnGrafCusto", QStringLiteral("Matérias Primas ($)"));
    // Each chart button is bound to its result field and its title. The title is captured as a
    // pointer to a static string, so the click handler never holds a dangling reference.
    for (auto [b, campo, titulo] :
         {std::tuple{btnGrafProp, "Prop", &TituloGrafProp}, std::tuple{btnGrafCusto, "Custo", &TituloGrafCusto}}) {
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, [this, campo = campo, titulo = titulo] {
            // pizza runs at click time, so the chart shows the rows present at that moment.
            TdlgVisGrp::VisGrp(std::make_unique<GraficoPizza>(pizza(QLatin1String(campo), *titulo)), *titulo, this);
        });
    }
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(btnAnalitico);
    botoes->addWidget(btnGrafProp);
    botoes->addWidget(btnGrafCusto);
    botoes->addStretch(1);

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(grdSolRFN, 1);
    baixo->addWidget(gb, 0, Qt::AlignTop);
    baixo->addLayout(botoes);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(lblInviavel);
    l->addWidget(lstConflito, 1);
    l->addWidget(grdSolRFP, 3);
    l->addLayout(baixo, 2);
}

// Builds one label (PROD_NOME) and one value (the given field) per row, in row order. For example,
// three solution rows give three slices. An inactive dataset yields only the title, with empty
// labels and values.
DadosPizza PaginaResultadosForm::pizza(const QString& campo, const QString& titulo) const
{
    DadosPizza dados{titulo, {}, {}};
    const ds::DataSet& d = m_form.Resultados().cdsSolRFP();
    if (!d.active())
        return dados;
    for (int i = 0; i < d.recordCount(); ++i)
        d.readRow(i, [&] {
            dados.rotulos << d.fieldByName(QStringLiteral("PROD_NOME")).asString();
            dados.valores << d.fieldByName(campo).asFloat();
        });
    return dados;
}

void PaginaResultadosForm::atualizar()
{
    // With no active master record, type 0 is used for the labels.
    const int tipo =
        m_form.mestre().active() ? m_form.mestre().fieldByName(QStringLiteral("FORM_TIPO")).asInteger() : 0;
    lblCusto->setText(ExibicaoForm::RotuloCusto(tipo));
    lblPreco->setText(ExibicaoForm::RotuloPreco(tipo));
    const bool inviavel = m_form.Status() == osInviavel;
    const ExplicacaoInviavel& e = m_form.Explicacao();
    // The explanation's sentence replaces the default notice only when the formulation is
    // infeasible and the sentence is not empty.
    lblInviavel->setText(inviavel && !e.Frase.isEmpty()
                             ? QStringLiteral("Solução inviável: ") + e.Frase
                                   + QStringLiteral(" Os valores abaixo são os da última solução encontrada.")
                             : TextoInviavel);
    lblInviavel->setVisible(inviavel);
    // The list is rebuilt on every call, so items from an earlier infeasible status do not linger.
    lstConflito->clear();
    if (inviavel)
        lstConflito->addItems(e.Itens);
    // The list appears only when infeasible with at least one item.
    lstConflito->setVisible(lstConflito->count() > 0);
    if (lstConflito->isVisible())
        lstConflito->setMaximumHeight(lstConflito->sizeHintForRow(0) * (lstConflito->count() + 1));
}

void PaginaResultadosForm::abrir()
{
    // The results are opened before atualizar, which reads the status and explanation they hold.
    m_form.Resultados().AbrirResultados();
    atualizar();
}

void PaginaResultadosForm::fechar()
{
    m_form.Resultados().FecharResultados();
}
