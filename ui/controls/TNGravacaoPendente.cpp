/*
 * Keeps a process-wide table from each owner to its dataset and write callback. gravar runs the
 * callbacks registered for one dataset and stops at the first refusal. Whether a button discards
 * typed text is stored as a dynamic property on that widget.
 */
#include "ui/controls/TNGravacaoPendente.h"

#include "data/dataset/DataSet.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

struct Entrada {
    // Once the dataset is destroyed this becomes null, so the entry matches no dataset passed to
    // gravar.
    QPointer<ds::DataSet> dataSet;
    TNGravacaoPendente::Gravar gravar;
};

const char* const PropriedadeDescarta = "_descartaPendente";

QHash<const QObject*, Entrada>& registro()
{
    // Keyed by owner, so registering the same owner again replaces its entry.
    static QHash<const QObject*, Entrada> r;
    return r;
}

}  // namespace

void TNGravacaoPendente::registrar(const QObject* dono, ds::DataSet* dataSet, Gravar gravar)
{
    if (!dataSet) {
        remover(dono);
        return;
    }
    registro().insert(dono, Entrada{dataSet, std::move(gravar)});
}

void TNGravacaoPendente::remover(const QObject* dono)
{
    registro().remove(dono);
}

bool TNGravacaoPendente::gravar(ds::DataSet* dataSet)
{
    if (!dataSet)
        return true;
    // A control may go away while another writes (its dialog reacts to a
    // change), so each one is looked up again before it is asked.
    QList<const QObject*> donos;
    // Keys are gathered first because a callback may insert or remove entries, and that would
    // break a running iteration over the hash.
    for (auto it = registro().cbegin(); it != registro().cend(); ++it) {
        if (it->dataSet == dataSet)
            donos << it.key();
    }
    for (const QObject* dono : std::as_const(donos)) {
        const auto it = registro().constFind(dono);
        if (it == registro().cend() || it->dataSet != dataSet || !it->gravar)
            continue;
        // Copied so the callback stays alive even if it removes its own entry while it runs.
        const Gravar g = it->gravar;
        if (!g())
            return false;
    }
    return true;
}

void TNGravacaoPendente::setDescarta(QWidget* botao, bool descarta)
{
    // An invalid QVariant removes the property instead of storing false.
    botao->setProperty(PropriedadeDescarta, descarta ? QVariant(true) : QVariant());
}

bool TNGravacaoPendente::descarta(const QWidget* w)
{
    // A null widget, or one without the property, does not discard.
    return w && w->property(PropriedadeDescarta).toBool();
}
