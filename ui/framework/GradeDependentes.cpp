/*
 * Connects a dependent-records frame's Incluir, Editar and Excluir buttons to one handler. The
 * handler opens a record window of the type g.tipo gives and then reopens the frame's dataset on
 * the result. `g` is copied into the handler, so its callbacks last as long as the connections.
 */
#include "ui/framework/GradeDependentes.h"

#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/dataset/ReabrirLocalizar.h"
#include "data/ficha/TNFichaTipo.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/framework/TNframeGridDep.h"

void LigarDependentes(TNframeGridDep& frame, GradeDependentes g)
{
    auto acionar = [&frame, g](TDBFormAction acao) {
        TratadorErros::executar([&] {
            const TNFichaTipo* tipo = g.tipo ? g.tipo() : nullptr;
            ds::DataSet* d = frame.dataSet();
            // The type is fetched on each click. A missing type or dataset does nothing, and so do
            // edit and delete on a closed or empty dataset. Include still works on an empty grid.
            if (!tipo || !d || (acao != faInc && (!d->active() || d->isEmpty())))
                return;
            TCadRet ret;
            // Include passes the preset fields, their values and the field to return. Edit and
            // delete pass the key field and the current row's value of it.
            if (acao == faInc)
                ret =
                    tipo->exbModalProp(faInc, QString(), QVariant(), g.camposPadrao,
                                       g.valoresPadrao ? g.valoresPadrao() : QVariant(), g.retorno, Tdtm::DicPadrao());
            else
                ret = tipo->exbModalProp(acao, g.chave, d->fieldByName(g.chave).value(), QString(), QVariant(),
                                         QString(), Tdtm::DicPadrao());
            // The grid is reopened on the returned record before `depois` runs, so `depois` sees
            // that row as current.
            ReabrirLocalizar(*d, ret);
            if (g.depois)
                g.depois(ret);
        });
    };
    QObject::connect(frame.btnInc, &QAbstractButton::clicked, &frame, [acionar] { acionar(faInc); });
    QObject::connect(frame.btnEdt, &QAbstractButton::clicked, &frame, [acionar] { acionar(faEdt); });
    QObject::connect(frame.btnExc, &QAbstractButton::clicked, &frame, [acionar] { acionar(faExc); });
}
