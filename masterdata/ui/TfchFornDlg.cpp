/*
 * Builds the supplier window: a two-column grid of labelled fields with a red CNPJ warning under
 * the CNPJ row, and a second page listing the supplier's raw materials. The warning is recomputed
 * from the CNPJ field whenever the supplier dataset changes a record, scrolls, resets or changes
 * state. Leaving the first page requires the record to be saved. The raw-material list is opened
 * on entering its page and closed on leaving it.
 */
#include "masterdata/ui/TfchFornDlg.h"

#include "masterdata/TfchProd.h"

#include "masterdata/Cnpj.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/framework/ControlesFicha.h"
#include "ui/framework/GradeDependentes.h"
#include "ui/framework/TNframeGridDep.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TfchFornDlg::TfchFornDlg(const TNFichaTipo& tipo, TfchForn& ficha, QWidget* parent)
    : TNdlgFichaPags(tipo, ficha, parent), m_forn(ficha)
{
    setWindowTitle(TfchFornTipo::Caption);
    pgc->setTabText(0, QStringLiteral("Dados do Fornecedor"));
    QWidget* p = pgMestre;
    const ControlesFicha c(p, &mestre());
    edtRS = c.editor("edtRS", "FORN_RS");
    edtCNPJ = c.editor("edtCNPJ", "FORN_CNPJ");
    edtIE = c.editor("edtIE", "FORN_IE");
    edtFone = c.editor("edtFone", "FORN_FONE");
    edtFax = c.editor("edtFax", "FORN_FAX");
    edtURL = c.editor("edtURL", "FORN_URL");
    edtEmail = c.editor("edtEmail", "FORN_EMAIL");
    edtEnd = c.editor("edtEnd", "FORN_END");
    edtBairro = c.editor("edtBairro", "FORN_BAIRRO");
    edtCEP = c.editor("edtCEP", "FORN_CEP");
    edtCidade = c.editor("edtCidade", "FORN_CIDADE");
    edtUF = c.editor("edtUF", "FORN_UF");
    memoObs = c.memo("memoObs", "FORN_OBS");
    lblAvisoCNPJ = new QLabel(p);
    lblAvisoCNPJ->setObjectName(QStringLiteral("lblAvisoCNPJ"));
    lblAvisoCNPJ->setWordWrap(true);
    lblAvisoCNPJ->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Hidden until atualizarAvisoCNPJ finds a warning.
    lblAvisoCNPJ->setVisible(false);

    // Two columns of label and field, the long ones across both.
    auto* g = new QGridLayout(p);
    g->setContentsMargins(12, 12, 12, 12);
    g->setHorizontalSpacing(8);
    int linha = 0;
    const auto rotulo = [p](const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), p);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // inteira puts a label in column 0 and its field across columns 1 to 3; par puts two
    // label-field pairs in columns 0-1 and 2-3. Both advance linha, so the call order is the row
    // order.
    const auto inteira = [&](const char* texto, QWidget* w) {
        g->addWidget(rotulo(texto), linha, 0);
        g->addWidget(w, linha++, 1, 1, 3);
    };
    const auto par = [&](const char* t1, QWidget* w1, const char* t2, QWidget* w2) {
        g->addWidget(rotulo(t1), linha, 0);
        g->addWidget(w1, linha, 1);
        g->addWidget(rotulo(t2), linha, 2);
        g->addWidget(w2, linha++, 3);
    };
    inteira("Razão Social", edtRS);
    par("CNPJ", edtCNPJ, "Inscrição Estadual", edtIE);
    // Its own row under the CNPJ field, across columns 1 to 3.
    g->addWidget(lblAvisoCNPJ, linha++, 1, 1, 3);
    par("Fone", edtFone, "Fax", edtFax);
    inteira("Site", edtURL);
    inteira("e-mail", edtEmail);
    inteira("Endereço", edtEnd);
    par("Bairro", edtBairro, "CEP", edtCEP);
    par("Cidade", edtCidade, "Estado", edtUF);
    g->addWidget(rotulo("Observações"), linha, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(memoObs, linha, 1, 1, 3);
    // Only the notes row grows with the window; columns 1 and 3, the fields, share extra width.
    g->setRowStretch(linha, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    edtRS->setMinimumWidth(420);
    edtUF->setMaximumWidth(40);

    ds::DataSet& m = mestre();
    // The four signals cover typing, moving between records, reopening and entering or leaving
    // edit, so the warning follows the CNPJ shown.
    connect(&m, &ds::DataSet::recordChanged, this, &TfchFornDlg::atualizarAvisoCNPJ);
    connect(&m, &ds::DataSet::scrolled, this, &TfchFornDlg::atualizarAvisoCNPJ);
    connect(&m, &ds::DataSet::layoutReset, this, &TfchFornDlg::atualizarAvisoCNPJ);
    connect(&m, &ds::DataSet::stateChanged, this, &TfchFornDlg::atualizarAvisoCNPJ);

    pgProd = novaPagina(QStringLiteral("Matérias-Primas do Fornecedor"));
    pgProd->setObjectName(QStringLiteral("pgProd"));
    fmProd = new TNframeGridDep(pgProd);
    fmProd->grdFrame->setRowSelect(true);
    fmProd->setDataSet(&ficha.materiasPrimas());
    // The supplier's Forn_Id and Forn_RS are read from the current record each time they are used.
    LigarDependentes(*fmProd, {[]() -> const TNFichaTipo* { return &TfchProdTipo::instancia(); },
                               QStringLiteral("Prod_Id"),
                               QStringLiteral("Forn_Id; Forn_RS"),
                               [this] { return m_forn.valoresDe(QStringLiteral("Forn_Id; Forn_RS")); },
                               QStringLiteral("Prod_Id"),
                               {}});
    auto* l = new QVBoxLayout(pgProd);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(fmProd);
    // Sets the initial label state, since none of the signals may have fired yet.
    atualizarAvisoCNPJ();
}

TfchFornDlg::~TfchFornDlg()
{
    // Detaches the frame from the supplier's raw-material list before the base destroys the child
    // widgets, the frame among them.
    fmProd->setDataSet(nullptr);
}

void TfchFornDlg::atualizarAvisoCNPJ()
{
    const ds::DataSet& m = mestre();
    // An inactive dataset gives an empty warning; otherwise Cnpj::aviso decides, and an empty text
    // hides the label.
    const QString aviso = m.active() ? Cnpj::aviso(m.fieldByName(QStringLiteral("FORN_CNPJ")).asString()) : QString();
    lblAvisoCNPJ->setText(aviso);
    lblAvisoCNPJ->setVisible(!aviso.isEmpty());
}

bool TfchFornDlg::podeSairDaPagina(int pagina)
{
    // The base check runs first; ConfirmSaveInsert is reached only when it passes.
    if (pagina == 0)
        return TNdlgFichaPags::podeSairDaPagina(0) && ConfirmSaveInsert();
    // Leaving the raw-material page closes its list; other pages need nothing.
    if (pagina == pgc->indexOf(pgProd))
        m_forn.fecharMateriasPrimas();
    return true;
}

void TfchFornDlg::aoEntrarNaPagina(int pagina)
{
    if (pagina == pgc->indexOf(pgProd)) {
        m_forn.abrirMateriasPrimas();
        // Widths are adjusted after opening, when the grid has the loaded columns and rows.
        fmProd->grdFrame->ajustarLarguras();
    }
}
