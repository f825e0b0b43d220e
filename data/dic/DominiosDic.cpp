/*
 * Defines the dictionary's field domains as constants. Each is built by dominio() with a name, a
 * label, a display width and a visibility. Helpers then add a text list, a display format or a
 * get-text handler, and two such handlers turn stored flags into display text.
 */
#include "data/dic/DominiosDic.h"

#include "data/Formatacao.h"
#include "data/dataset/Field.h"

namespace {

TNDBDicDomain dominio(const char* nome, const char* rotulo, int largura, bool visivel = true)
{
    TNDBDicDomain d;
    d.DomainName = QString::fromUtf8(nome);
    d.DisplayLabel = QString::fromUtf8(rotulo);
    d.DisplayWidth = largura;
    d.Visible = visivel;
    return d;
}

TNDBDicDomain comTextos(TNDBDicDomain d, const QStringList& textos)
{
    // Only the list's address is kept, so the list must outlive the domain; the domains below pass
    // named lists.
    d.ArrayString = &textos;
    return d;
}

TNDBDicDomain comFormato(TNDBDicDomain d, const char* formato)
{
    d.DisplayFormat = QString::fromUtf8(formato);
    return d;
}

TNDBDicDomain comTexto(TNDBDicDomain d, TNFieldGetTextProc proc)
{
    d.OnGetText = proc;
    return d;
}

}  // namespace

void CliProdAtualGetText(const ds::Field& Sender, QString& Text, bool)
{
    // FlagLigado picks entry 1 when the flag is on and entry 0 otherwise.
    Text = TextoCliProdAtual.at(FlagLigado(Sender.value()) ? 1 : 0);
}

void BoolGetText(const ds::Field& Sender, QString& Text, bool)
{
    // Matching is on the upper-cased text, so a lower-case stored value still finds its BoolChar
    // entry; any other value clears the text.
    const QString valor = Sender.value().toString().toUpper();
    if (valor == BoolChar.at(1))
        Text = BoolTexto.at(1);
    else if (valor == BoolChar.at(0))
        Text = BoolTexto.at(0);
    else
        Text.clear();
}

// Hidden, and without a display width.
const TNDBDicDomain dmPKInt = dominio("PKInt", "", 0, false);
const TNDBDicDomain dmInt = dominio("Int", "", 8);
const TNDBDicDomain dmDH = dominio("DH", "", 17);
const TNDBDicDomain dmNome = dominio("Nome", "Nome", 30);
const TNDBDicDomain dmRS = dominio("RS", "Razão Social", 45);
const TNDBDicDomain dmCidade = dominio("Cidade", "Cidade", 20);
const TNDBDicDomain dmCNPJ = comFormato(dominio("CNPJ", "CNPJ", 20), "!00.000.000/0000-00;0; ");
const TNDBDicDomain dmUF = dominio("UF", "Estado", 2);
const TNDBDicDomain dmFone = dominio("Fone", "Telefone", 14);
const TNDBDicDomain dmTipForm = comTextos(dominio("TipForm", "Tipo", 10), TextoTipForm);
const TNDBDicDomain dmOtimizStatus = comTextos(dominio("OtimizStatus", "Otimização", 13), TextoOtimizStatus);
const TNDBDicDomain dmUnProp = comTextos(dominio("UnProp", "Unid", 10), NomeProp);
const TNDBDicDomain dmUnPropAdub = comTextos(dominio("UnProp", "Unid Adub", 10), NomePeso);
const TNDBDicDomain dmMoneyMultiCurrency = comFormato(dominio("Money Multi Currency", "Valor ($)", 12), "#,###,##0.00");
const TNDBDicDomain dmCliProdAtual = comTexto(dominio("CliProdAtual", "Biblioteca", 13), &CliProdAtualGetText);
const TNDBDicDomain dmCodigo = dominio("Código", "Código", 12);
const TNDBDicDomain dmBOOL = comTexto(dominio("BOOL", "Sim / Não", 4), &BoolGetText);
