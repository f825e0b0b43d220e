/*
 * Shows a query's rows in a TNDBGrid with a boolean SEL column for the user to tick. Abrir fills
 * cdsSel through a new Provider, hides the first column as the key, labels the others and leaves
 * only SEL editable. SelTudo, LimparSel and InvSel run the TNLoopDataSet_BoolSel loops over the
 * ticks, and ItensSelecionados reads them back. Before Abrir, ItensSelecionados returns an empty
 * list.
 */
#include "reports/ui/GradeSelecao.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "data/dataset/Provider.h"
#include "data/dataset/TNLoopDataSet.h"
#include "ui/controls/ErroControle.h"
#include "ui/controls/TNDBGrid.h"

#include <QVBoxLayout>

GradeSelecao::GradeSelecao(QWidget* parent) : QWidget(parent), cdsSel(new ds::DataSet(this))
{
    // An internal calculated field, not part of the query; onCalcFields turns its null into false,
    // which is why ticks start cleared.
    fldSel = &cdsSel->addField(QStringLiteral("SEL"), ds::FieldType::Boolean, 0, ds::FieldKind::InternalCalc);
    cdsSel->onCalcFields = [this](ds::DataSet&) {
        if (fldSel->isNull())
            fldSel->setValue(false);
    };
    // Throwing Abort cancels any insert or delete, whether from the grid or from code.
    cdsSel->beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    cdsSel->beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    grdSel = new TNDBGrid(this);
    grdSel->setObjectName(QStringLiteral("grdSel"));
    grdSel->setTitleSort(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grdSel);
}

GradeSelecao::~GradeSelecao()
{
    // The grid is detached before the dataset closes, so it never shows a closed dataset.
    grdSel->setDataSet(nullptr);
    cdsSel->close();
}

void GradeSelecao::Abrir(fb::Connection& con, const QString& sql, const QStringList& titulos)
{
    cdsSel->close();
    m_dsp = std::make_unique<ds::Provider>(con, sql);
    cdsSel->setProvider(m_dsp.get());
    cdsSel->setLogChanges(false);  // the ticks never go anywhere
    cdsSel->open();
    int visivel = 0;
    for (int i = 0; i < cdsSel->fieldCount(); ++i) {
        ds::Field& f = cdsSel->field(i);
        if (&f == fldSel)
            continue;
        f.setReadOnly(true);
        // The first field other than SEL becomes the hidden key, and titulos label the following
        // ones in order. For example, a query of Id, Nome and Grupo with one title hides Id,
        // labels Nome with that title and leaves Grupo's own label.
        const bool chave = visivel++ == 0;
        if (chave)
            m_chave = &f;
        f.setVisible(!chave);
        if (!chave && visivel - 2 < titulos.size())
            f.setDisplayLabel(titulos.at(visivel - 2));
    }
    fldSel->setDisplayLabel(QStringLiteral(" "));
    fldSel->setVisible(true);
    fldSel->setReadOnly(false);
    grdSel->setDataSet(cdsSel);
    grdSel->modelo()->setPostOnEdit(true);
    grdSel->ajustarLarguras();
}

void GradeSelecao::SelTudo()
{
    ExecutarNoControle(this, {}, [this] { TNLoopDataSet_BoolSel::SelTudo(*cdsSel, *fldSel); });
}

void GradeSelecao::LimparSel()
{
    ExecutarNoControle(this, {}, [this] { TNLoopDataSet_BoolSel::SelNada(*cdsSel, *fldSel); });
}

void GradeSelecao::InvSel()
{
    ExecutarNoControle(this, {}, [this] { TNLoopDataSet_BoolSel::InvSel(*cdsSel, *fldSel); });
}

QVector<int> GradeSelecao::ItensSelecionados() const
{
    QVector<int> ids;
    if (!cdsSel->active() || !m_chave)
        return ids;
    // Posts a tick still in edit before the rows are read.
    cdsSel->post();  // a tick still pending counts
    // Rows are read by index, so keys come in record order, with SEL checked on each.
    for (int i = 0; i < cdsSel->recordCount(); ++i)
        cdsSel->readRow(i, [&] {
            if (fldSel->asBoolean())
                ids.append(m_chave->asInteger());
        });
    return ids;
}
