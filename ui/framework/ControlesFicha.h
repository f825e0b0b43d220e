#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TNDBCheckBox;
class TNDBComboBox;
class TNDBEdit;
class TNDBLookupComboBox;
class TNDBMemo;
namespace ds { class DataSet; }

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
    // The record's `chave` chosen from `lista`, which has the same key and
    // text columns; the box shows `texto`.
    TNDBLookupComboBox* lookup(const char* nome, const char* chave, const char* texto, ds::DataSet& lista) const;

private:
    QWidget* m_pai;
    ds::DataSet* m_dataSet;
};
