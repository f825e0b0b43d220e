#include "ui/framework/TNdlgFicha.h"

#include "ui/Ajuda.h"
#include "data/dataset/DataSet.h"
#include "ui/TratadorErros.h"
#include "ui/controls/RecursosControles.h"
#include "data/Tdtm.h"
#include "data/ficha/ListaCampos.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNGravacaoPendente.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/framework/JanelaModal.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

TNdlgFicha::TNdlgFicha(const TNFichaTipo& tipo, TNBaseFicha& ficha, QWidget* parent)
    : QDialog(parent), m_tipo(tipo), m_ficha(ficha)
{
    iniciarRecursosControles();
    setObjectName(tipo.nomeClasse());
    Ajuda::definirChave(this, Ajuda::chaveFicha(tipo));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("areaMestre"));
    raiz->addWidget(m_area, 1);

    panelB = new QFrame(this);
    panelB->setObjectName(QStringLiteral("panelB"));
    panelB->setFixedHeight(38);
    panelB->setFrameShape(QFrame::NoFrame);
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(linha);
    raiz->addWidget(panelB);

    auto* barra = new QHBoxLayout(panelB);
    // Each button keeps 8 pixels on its right, the last one too.
    barra->setContentsMargins(8, 5, 8, 6);
    barra->setSpacing(8);
    barra->addStretch(1);
    const auto criar = [&](const char* nome, TNDBBtnKind kind) {
        auto* b = new TNDBBitBtn(panelB);
        b->setObjectName(QLatin1String(nome));
        b->setKind(kind);
        b->setDataSet(&ficha.mestre());
        b->setFixedSize(79, 27);
        barra->addWidget(b);
        return b;
    };
    // A row typed in a detail list is saved with the record, before it.
    TNGravacaoPendente::registrar(this, &ficha.mestre(), [this] {
        bool gravou = false;
        TratadorErros::executar([&] { gravou = m_ficha.GravarDetalhes(); });
        return gravou;
    });
    btnOk = criar("btnOk", TNDBBtnKind::dbOkFechar);
    btnCcl = criar("btnCcl", TNDBBtnKind::dbCancelarFechar);
    btnApl = criar("btnApl", TNDBBtnKind::dbAplicar);
    btnOk->setDefault(true);
    // Cancelar drops what is typed in the detail lists too, before the
    // record's own changes are undone (which may price those lists again).
    btnCcl->OnClick = [this] {
        m_ficha.DescartarDetalhes();
        btnCcl->acaoPadrao();
    };
}

TNdlgFicha::~TNdlgFicha()
{
    TNGravacaoPendente::remover(this);
}

TNBitBtn* TNdlgFicha::novoBotaoBarra(const char* nome, const QString& caption)
{
    auto* b = new TNBitBtn(caption, panelB);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumHeight(27);
    b->setAutoDefault(false);
    auto* barra = static_cast<QHBoxLayout*>(panelB->layout());
    barra->insertWidget(barra->indexOf(btnOk) - 1, b);
    return b;
}

QWidget* TNdlgFicha::janelaAtiva()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

bool TNdlgFicha::gravarControles()
{
    return TNGravacaoPendente::gravar(&mestre());
}

bool TNdlgFicha::ConfirmSaveInsert()
{
    if (!gravarControles())
        return false;
    bool ok = false;
    TratadorErros::executar([&] { ok = m_ficha.ConfirmSaveInsert(); });
    return ok;
}

bool TNdlgFicha::podeFechar()
{
    bool pode = false;
    // What is typed but not yet written is checked only when the answer is
    // to save; "Não" drops it with the record's changes. A save refused by a
    // check raises: the record stays as it is and the window stays open.
    TratadorErros::executar([&] { pode = m_ficha.PodeFechar([this] { return gravarControles(); }); });
    return pode;
}

void TNdlgFicha::done(int resultado)
{
    if (!podeFechar())
        return;
    QDialog::done(resultado);
}

void TNdlgFicha::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    JanelaModal::aoMudarEstado(this, e);
}

void TNdlgFicha::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_ajustado)
        return;
    m_ajustado = true;
    // Opened for editing, the record is in edit mode before the user does
    // anything. Left untouched it is only being looked at: Aplicar stays off
    // and closing asks nothing; the first change starts the edit again.
    ds::DataSet& m = m_ficha.mestre();
    if (m.active() && m.state() == ds::DataSetState::Edit && !m.modified())
        m.cancel();
    adjustSize();
    // A window whose lists want more than the two thirds of the screen
    // adjustSize allows gets what it asks, within the screen.
    const QSize pedido = sizeHint();
    const QScreen* tela = screen();
    if (tela && (pedido.width() > width() || pedido.height() > height())) {
        const QRect area = tela->availableGeometry();
        resize(pedido.expandedTo(size()).boundedTo(area.size()));
        move(area.center() - rect().center());
    }
}

namespace {

QString camposRetornoLookup(const TNDBLookupComboBox& lkp)
{
    return lkp.gridKeyField() + QStringLiteral("; ") + lkp.gridTextField();
}

// The related record was stored: read the box's list again and take the
// record's key and text into the edited record.
void tomarRetornoLookup(TNDBLookupComboBox& lkp, const TCadRet& ret)
{
    if (ds::DataSet* lista = lkp.gridDataSource()) {
        lista->close();
        lista->open();
    }
    ds::DataSet* editado = lkp.dataSource();
    if (!editado)
        return;
    if (editado->state() == ds::DataSetState::Browse) {
        if (editado->eof())
            editado->insert();
        else
            editado->edit();
    }
    const QVariantList valores = ListaCampos::valores(ret.FieldValues);
    if (valores.size() < 2)
        return;
    editado->fieldByName(lkp.keyField()).setValue(valores.at(0));
    editado->fieldByName(lkp.textField()).setValue(valores.at(1));
}

}  // namespace

void TNdlgFicha::LookupInc(const TNFichaTipo& tipo, TNDBLookupComboBox& lkp, const QString& defaultFields,
                           const QVariant& defaultValues)
{
    const TCadRet ret = tipo.exbInc(defaultFields, defaultValues, camposRetornoLookup(lkp), Tdtm::DicPadrao());
    if (ret.DBAction == faInc)
        tomarRetornoLookup(lkp, ret);
}

void TNdlgFicha::LookupInc(const TNFichaTipo& tipo, TNDBLookupComboBox& lkp)
{
    LookupInc(tipo, lkp, QString(), QVariant());
}

void TNdlgFicha::LookupEdt(const TNFichaTipo& tipo, TNDBLookupComboBox& lkp)
{
    ds::DataSet* editado = lkp.dataSource();
    if (!editado || !lkp.gridDataSource())
        return;
    const QVariant chave = editado->fieldByName(lkp.keyField()).value();
    if (chave.isNull())
        return;
    const TCadRet ret =
        tipo.exbEdt(lkp.gridKeyField(), chave, QString(), QVariant(), camposRetornoLookup(lkp), Tdtm::DicPadrao());
    if (ret.DBAction == faEdt)
        tomarRetornoLookup(lkp, ret);
}

void TNdlgFicha::LookupList(const TNFichaTipo& tipo, TNDBLookupComboBox& lkp)
{
    tipo.List();
    if (ds::DataSet* lista = lkp.gridDataSource()) {
        lista->close();
        lista->open();
    }
}

void TNdlgFicha::LigarGrade(TNDBGrid& grade)
{
    grade.OnShowControl = [](TNDBGrid&, QPainter& canvas, QRect&, int, QWidget* controle) {
        if (!qobject_cast<TNCustomBtnEdit*>(controle) && !qobject_cast<TNDBCheckBox*>(controle))
            return;
        QPalette p = controle->palette();
        const QColor fundo = canvas.brush().color();
        p.setColor(QPalette::Base, fundo);
        p.setColor(QPalette::Window, fundo);
        p.setColor(QPalette::Button, fundo);
        p.setColor(QPalette::Text, canvas.pen().color());
        p.setColor(QPalette::WindowText, canvas.pen().color());
        controle->setPalette(p);
        controle->setFont(canvas.font());
    };
    grade.OnPrepareNewControl = [](TNDBGrid&, QWidget* controle) {
        if (auto* e = qobject_cast<TNCustomBtnEdit*>(controle))
            e->setWantTabs(true);
        else if (auto* c = qobject_cast<TNDBCheckBox*>(controle))
            c->setWantTabs(true);  // the grid itself ticks a box on the click that enters its cell
    };
}
