#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TNDBCheckBox;
class TNDBComboBox;
class TNDBEdit;
class TNDBLookupComboBox;
class TNDBMemo;
namespace ds {
class DataSet;
}

// Makes the data-aware controls of a record window, each bound to a field of
// one dataset and named as the window's code and tests find it.
class ControlesFicha {
public:
    ControlesFicha(QWidget* pai, ds::DataSet* dataSet) : m_pai(pai), m_dataSet(dataSet) {}

    // tamanho 0 keeps the field's own length.
    TNDBEdit* editor(const char* nome, const char* campo, int tamanho = 0) const;
    TNDBMemo* memo(const char* nome, const char* campo) const;
    TNDBComboBox* combo(const char* nome, const char* campo, const QStringList& itens) const;
    TNDBCheckBox* marca(const char* nome, const QString& texto, const char* campo) const;
    // A lookup writing `chave` and `texto` from the same-named columns of
    // `lista`; `abrirLista` runs before the first drop-down (errors shown).
    TNDBLookupComboBox* lookup(const char* nome, const char* chave, const char* texto, ds::DataSet& lista,
                               std::function<void()> abrirLista) const;
    // The lookup's second button opens the list of the register named
    // `classe` and reads the lookup again; hidden when no such register is
    // there (one layer may name another's register only by its class).
    static void comListaDoCadastro(TNDBLookupComboBox* lkp, const QString& classe, const QString& dica);

private:
    QWidget* m_pai;
    ds::DataSet* m_dataSet;
};
