#pragma once

#include "data/Formatacao.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace ds {
class Field;
}

// A text of the string table: the source text, marked with
// QT_TRANSLATE_NOOP("Kavenor", ...), translated when it is read. A null
// source means "no text".
struct TextoRes {
    const char* fonte = nullptr;

    explicit operator bool() const { return fonte != nullptr; }
    QString texto() const { return fonte ? QCoreApplication::translate("Kavenor", fonte) : QString(); }
};

// Computes the display text of a field: (Sender, Text, DisplayText).
using TNFieldGetTextProc = void (*)(const ds::Field& Sender, QString& Text, bool DisplayText);

// Display defaults shared by many columns. Domains are constants that live
// for the whole run: dictionary fields keep a pointer to theirs.
struct TNDBDicDomain {
    QString DomainName;
    QString DisplayLabel;
    TextoRes DisplayLabelPtr;  // wins over DisplayLabel when set
    QString DisplayFormat;  // display format of numbers and dates; edit mask of texts
    int DisplayWidth = 0;  // 0: the field keeps its own
    bool Currency = false;
    bool Visible = true;
    // Display texts indexed by the field's integer value; null/empty: none.
    const QStringList* ArrayString = nullptr;
    TabelaRes ArrayPtrResStr{};
    TNFieldGetTextProc OnGetText = nullptr;

    bool temTextoExibicao() const { return ArrayString || !ArrayPtrResStr.empty() || OnGetText; }
};
