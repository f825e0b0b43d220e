#pragma once

#include <QString>
#include <QVector>

#include <functional>

class QWidget;
class TNFichaTipo;

// The help pages and how a window finds its own. A window's help key is the
// "helpKeyword" property of the focused widget or of the nearest widget above
// it that has one with a page, or else the class name of such a widget (so a
// dialog or a formulation page needs nothing more than its entry in the
// table); a key without a page falls back to the table of contents.
class Ajuda {
public:
    struct Pagina {
        const char* chave;
        const char* arquivo;  // inside Pastas::DirHelp()
    };
    // Every key and the page that explains it.
    static const QVector<Pagina>& paginas();

    static const QString Indice;
    // The keys the record and list windows of a register carry.
    static QString chaveFicha(const TNFichaTipo& tipo);
    static QString chaveLista(const TNFichaTipo& tipo);
    // Sets the key a window (or a part of one) is explained under.
    static void definirChave(QWidget* widget, const QString& chave);

    static bool temPagina(const QString& chave);
    // The page's full path; the table of contents for an unknown key.
    static QString arquivo(const QString& chave);
    // The key F1 opens for a widget with the focus.
    static QString chaveDe(const QWidget* widget);

    // Opens the key's page in the user's browser; when the page is missing or
    // nothing opens it, a warning gives the file's path.
    static void abrir(const QString& chave, QWidget* parent = nullptr);

    // Who opens a page: the desktop's browser unless a test puts its own.
    using Abridor = std::function<void(const QString& arquivo, QWidget* parent)>;
    static void setAbridor(Abridor abridor);

private:
    static void abrirNoNavegador(const QString& arquivo, QWidget* parent);
};
