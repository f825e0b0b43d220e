/*
 * Builds the "Ajuste de Preços" box: editors for margin and increment and a currency combo, all
 * bound to the master record's columns named from the prefix. The increment's label carries the
 * currency symbol and is rewritten whenever the record changes, scrolls or is laid out anew.
 */
#include "formulation/ui/GrupoAjustePrecos.h"

#include "data/Formatacao.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/framework/ControlesFicha.h"

#include <QHBoxLayout>
#include <QLabel>

GrupoAjustePrecos::GrupoAjustePrecos(ds::DataSet& mestre, const char* prefixo, QWidget* parent)
    : QGroupBox(QStringLiteral("Ajuste de Preços"), parent), m_mestre(mestre),
      m_campoMoeda(QLatin1String(prefixo) + QStringLiteral("_PRODS_MOEDA"))
{
    setObjectName(QStringLiteral("gbAjustePrecos"));
    const QByteArray p(prefixo);
    const ControlesFicha c(this, &mestre);
    // With prefix "CLI" the editor binds CLI_PRODS_MARGEM, and likewise _PRODS_ACRESC and
    // _PRODS_MOEDA.
    edtMargem = c.editor("edtMargem", (p + "_PRODS_MARGEM").constData());
    edtAcresc = c.editor("edtAcresc", (p + "_PRODS_ACRESC").constData());
    cboMoeda = c.combo("cboMoeda", (p + "_PRODS_MOEDA").constData(), NomeMoeda);
    lblAcresc = new QLabel(this);
    lblAcresc->setObjectName(QStringLiteral("lblAcresc"));
    linha = new QHBoxLayout(this);
    linha->addWidget(new QLabel(QStringLiteral("Margem (%)"), this));
    linha->addWidget(edtMargem);
    linha->addSpacing(12);
    linha->addWidget(lblAcresc);
    linha->addWidget(edtAcresc);
    linha->addSpacing(12);
    linha->addWidget(new QLabel(QStringLiteral("Moeda"), this));
    linha->addWidget(cboMoeda);
    linha->addStretch(1);
    for (QWidget* w :
         {static_cast<QWidget*>(edtMargem), static_cast<QWidget*>(edtAcresc), static_cast<QWidget*>(cboMoeda)})
        w->setMaximumWidth(110);
    // The three signals cover an edit of the row, a move to another row, and a reopened record.
    connect(&mestre, &ds::DataSet::recordChanged, this, [this] { atualizarRotuloAcrescimo(); });
    connect(&mestre, &ds::DataSet::scrolled, this, [this] { atualizarRotuloAcrescimo(); });
    connect(&mestre, &ds::DataSet::layoutReset, this, [this] { atualizarRotuloAcrescimo(); });
    atualizarRotuloAcrescimo();
}

void GrupoAjustePrecos::atualizarRotuloAcrescimo()
{
    // When the record is closed or has no such column, the label falls back to the first symbol of
    // SimboloMoeda. Otherwise the field's integer selects the symbol through TextoDoIndice.
    const ds::Field* moeda = m_mestre.active() ? m_mestre.findField(m_campoMoeda) : nullptr;
    const QString simbolo = moeda ? TextoDoIndice(moeda->asInteger(), SimboloMoeda) : SimboloMoeda.at(0);
    lblAcresc->setText(QStringLiteral("Acréscimo (%1)").arg(simbolo));
}
