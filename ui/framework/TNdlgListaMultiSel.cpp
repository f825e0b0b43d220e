/*
 * Shows a query's rows in a tick grid and hands back the rows the user ticked. Abrir binds a
 * provider for the SQL to cdsMestre and makes every column read-only except the calculated SEL
 * column. It then binds the dataset to the grid with post-on-edit, so each tick is posted as it is
 * made. After exec, ColetarSelecionados and CopiarSelecionados both walk the rows through
 * paraCadaMarcada, which calls back only for rows whose SEL is true. The static Exb overloads run
 * this sequence on a stack dialog parented to the active window and return false when it is not
 * accepted.
 */
#include "ui/framework/TNdlgListaMultiSel.h"

#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "data/dataset/Provider.h"
#include "data/dic/FormatacaoLista.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/Tfm2btnHorz.h"
#include "ui/framework/TfmGridMultiSel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The narrowest width the dialog takes: its width at construction and the lower bound in
// larguraAjustada.
constexpr int LarguraMinima = 350;
// Added to the summed widths of the visible columns to give the dialog's width.
constexpr int Bordas = 57;

}  // namespace

TNdlgListaMultiSel::TNdlgListaMultiSel(QWidget* parent) : QDialog(parent), cdsMestre(new ds::DataSet(this))
{
    setObjectName(QStringLiteral("dlgListaMultiSel"));
    setWindowTitle(QStringLiteral("Lista de Seleção"));
    cdsMestre->setObjectName(QStringLiteral("cdsMestre"));
    // SEL is added before the dataset ever opens, so every query gets the tick column without
    // naming it in its SQL.
    fldSel = &cdsMestre->addField(QStringLiteral("SEL"), ds::FieldType::Boolean, 0, ds::FieldKind::InternalCalc);
    fldSel->setDisplayLabel(QStringLiteral("SEL"));
    // A row nobody ticked reads as unticked.
    cdsMestre->onCalcFields = [this](ds::DataSet&) {
        if (fldSel->isNull())
            fldSel->setValue(false);
    };

    fmGridSel1 = new TfmGridMultiSel(this);
    fm2btnHorz1 = new Tfm2btnHorz(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fmGridSel1, 1);
    l->addWidget(fm2btnHorz1);
    // Only the height of 400 lasts; showEvent replaces the width with larguraAjustada.
    resize(LarguraMinima, 400);
}

TNdlgListaMultiSel::~TNdlgListaMultiSel()
{
    // The grid is unbound before the dataset closes, so the close does not go through a grid still
    // showing it.
    fmGridSel1->grdMultiSel->setDataSet(nullptr);
    cdsMestre->close();
}

void TNdlgListaMultiSel::Abrir(fb::Connection& con, const QString& Caption, const QString& SQL, const TNDBDic* dic)
{
    setWindowTitle(Caption);
    // Closing first means the dataset has stopped using the old provider by the time the
    // assignment below destroys it; this lets Abrir run again on the same dialog.
    cdsMestre->close();
    dspMestre = std::make_unique<ds::Provider>(con, SQL);
    cdsMestre->setProvider(dspMestre.get());
    cdsMestre->setLogChanges(false);  // the ticks never go anywhere
    cdsMestre->open();

    // A null dictionary falls back to the data module's; if that is null too, the columns keep
    // their unformatted look.
    if (!dic)
        dic = Tdtm::DicPadrao();
    if (dic)
        FormatarCamposLista(*cdsMestre, *dic);
    // This locks SEL as well; the lines below reopen it.
    for (int i = 0; i < cdsMestre->fieldCount(); ++i)
        cdsMestre->field(i).setReadOnly(true);
    // Reapplied after the dictionary, so its formatting cannot hide, rename or lock the tick
    // column.
    fldSel->setDisplayLabel(QStringLiteral("SEL"));
    fldSel->setVisible(true);
    fldSel->setReadOnly(false);
    // Subclasses see the dictionary's formatting already applied, and the grid is bound only
    // afterwards.
    formatarCampos();

    TNDBGrid* grd = fmGridSel1->grdMultiSel;
    grd->setDataSet(cdsMestre);
    grd->modelo()->setPostOnEdit(true);
    // Widths are fitted before showing, so larguraAjustada reads the fitted section sizes.
    grd->ajustarLarguras();
}

// Example: visible columns of 120 and 200 give 320 + 57 = 377, which stays between 350 and the
// screen width. Because maxima is never below 350, qBound always gets min <= max.
int TNdlgListaMultiSel::larguraAjustada() const
{
    const TNDBGrid* grd = fmGridSel1->grdMultiSel;
    int soma = 0;
    for (int c = 0; c < grd->model()->columnCount(); ++c) {
        if (!grd->isColumnHidden(c))
            soma += grd->horizontalHeader()->sectionSize(c);
    }
    int maxima = LarguraMinima;
    // Without a screen, maxima stays at 350, so the result is always 350.
    if (const QScreen* s = screen())
        maxima = qMax(LarguraMinima, s->availableGeometry().width());
    return qBound(LarguraMinima, soma + Bordas, maxima);
}

void TNdlgListaMultiSel::showEvent(QShowEvent* e)
{
    // Sizing happens before the base show so the window appears at its final width; the height is
    // left as it is.
    resize(larguraAjustada(), height());
    QDialog::showEvent(e);
}

// Visits rows by index from 0 to recordCount - 1 and calls f inside readRow, so field reads in f
// give row i's values. A closed dataset produces no calls.
template <typename F> void TNdlgListaMultiSel::paraCadaMarcada(F&& f) const
{
    if (!cdsMestre->active())
        return;
    // Posting first keeps the last tick from being lost when no other row was entered after it.
    cdsMestre->post();  // a tick still pending counts
    for (int i = 0; i < cdsMestre->recordCount(); ++i) {
        cdsMestre->readRow(i, [&] {
            if (fldSel->asBoolean())
                f(i);
        });
    }
}

// Results are built in locals and assigned at the end, so both outputs are replaced even when no
// row is ticked: an empty vector and an empty string. Example: ticked rows with keys 3 and 7 and
// texts "Norte" and "Sul" give {3, 7} and "Norte, Sul".
void TNdlgListaMultiSel::ColetarSelecionados(const QString& KeyField, const QString& StrField, QVector<int>& vetId,
                                             QString& vetTexto) const
{
    const ds::Field& chave = cdsMestre->fieldByName(KeyField);
    const ds::Field& texto = cdsMestre->fieldByName(StrField);
    QVector<int> ids;
    QStringList textos;
    paraCadaMarcada([&](int) {
        ids.append(chave.asInteger());
        textos.append(texto.asString());
    });
    vetId = ids;
    vetTexto = textos.join(QStringLiteral(", "));
}

// An empty receiver first gets cdsMestre's columns, SEL included, with their labels, widths,
// formats, visibility and currency flag. A receiver that already has fields keeps them.
void TNdlgListaMultiSel::CopiarSelecionados(ds::DataSet& cdsRecept) const
{
    cdsRecept.close();
    if (cdsRecept.fieldCount() == 0) {
        for (int i = 0; i < cdsMestre->fieldCount(); ++i) {
            const ds::Field& f = cdsMestre->field(i);
            ds::Field& n = cdsRecept.addField(f.fieldName(), f.type(), f.size());
            n.setDisplayLabel(f.displayLabel());
            n.setDisplayWidth(f.displayWidth());
            n.setDisplayFormat(f.displayFormat());
            n.setVisible(f.visible());
            n.setCurrency(f.currency());
        }
    }
    // The copy is the data itself: nothing is fetched for it.
    ds::Provider* provedor = cdsRecept.provider();
    cdsRecept.setProvider(nullptr);
    // Restores the receiver's provider when the function leaves, whether it ends normally or by an
    // exception.
    struct Devolver {
        ds::DataSet& d;
        ds::Provider* p;
        ~Devolver() { d.setProvider(p); }
    } devolver{cdsRecept, provedor};

    // Each Data field of the receiver is matched by name to a field of cdsMestre. A name with no
    // match is null and loads as an empty QVariant. Fields of other kinds are left out, so each
    // row's values follow the receiver's Data fields in order.
    QVector<const ds::Field*> origem;
    for (int i = 0; i < cdsRecept.fieldCount(); ++i) {
        const ds::Field& f = cdsRecept.field(i);
        if (f.kind() == ds::FieldKind::Data)
            origem.append(cdsMestre->findField(f.fieldName()));
    }
    cdsRecept.open();
    cdsRecept.beginLoad();
    paraCadaMarcada([&](int) {
        QVector<QVariant> valores;
        valores.reserve(origem.size());
        for (const ds::Field* f : origem)
            valores.append(f ? f->value() : QVariant());
        cdsRecept.appendLoaded(valores);
    });
    cdsRecept.endLoad();
}

bool TNdlgListaMultiSel::Exb(fb::Connection& con, const QString& Caption, const QString& SQL, const QString& KeyField,
                             const QString& StrField, const TNDBDic* dic, QVector<int>& vetId, QString& vetTexto)
{
    TNdlgListaMultiSel dlg(QApplication::activeWindow());
    dlg.Abrir(con, Caption, SQL, dic);
    const ds::Field& chave = dlg.cdsMestre->fieldByName(KeyField);
    dlg.cdsMestre->fieldByName(StrField);
    // A key that is not Integer or LargeInt throws before the dialog shows; the stack dialog is
    // destroyed on the way out.
    if (chave.type() != ds::FieldType::Integer && chave.type() != ds::FieldType::LargeInt)
        throw EUserException(
            QStringLiteral("O campo %1 da lista de seleção precisa ser inteiro.").arg(chave.fieldName()));
    // On cancel, vetId and vetTexto are not touched.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.ColetarSelecionados(KeyField, StrField, vetId, vetTexto);
    return true;
}

bool TNdlgListaMultiSel::Exb(fb::Connection& con, const QString& Caption, const QString& SQL, const TNDBDic* dic,
                             ds::DataSet* cdsRecept)
{
    TNdlgListaMultiSel dlg(QApplication::activeWindow());
    dlg.Abrir(con, Caption, SQL, dic);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // A null receiver still gives true on OK; the ticks are simply not copied.
    if (cdsRecept)
        dlg.CopiarSelecionados(*cdsRecept);
    return true;
}
