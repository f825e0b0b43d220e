/*
 * Writes a ModelData as a text model in the LP format: an objective to minimise, the rows under
 * Subject To, an explicit bound line for every column and the integer columns under Generals.
 * Names pass through NomeLegal and one Nomes set for rows and another for columns, which make them
 * legal and unique, and every name that changed is listed in a comment at the top. The text is
 * built in memory and handed to TextFile::Replace in one call.
 */
#include "solver/internal/LpFileWriter.h"

#include "solver/internal/NumberText.h"
#include "solver/internal/TextFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Bounds at or beyond this value are read as infinite.
constexpr double Infinito = std::numeric_limits<double>::max();
constexpr int TermosPorLinha = 6;
constexpr std::size_t TamanhoMaximoNome = 100;

std::string Minusculas(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool PalavraReservada(const std::string& nome)
{
    static const std::array<const char*, 30> reservadas = {
        "minimize", "maximize", "minimum", "maximum", "min",   "max",     "subject",  "to",   "st",      "s.t.",
        "st.",      "such",     "that",    "bounds",  "bound", "general", "generals", "gen",  "integer", "integers",
        "binary",   "binaries", "bin",     "end",     "free",  "inf",     "infinity", "semi", "semis",   "sos"};
    // Compared in lower case, so "MAX" or "End" also counts as reserved.
    const std::string m = Minusculas(nome);
    return std::find(reservadas.begin(), reservadas.end(), m) != reservadas.end();
}

bool CaractereValido(unsigned char c)
{
    return std::isalnum(c) || std::string_view("_.!#$%&(),;?@{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A name the LP format accepts; non-ASCII characters and operators become '_'.
std::string NomeLegal(const std::string& nome)
{
    std::string r;
    for (std::size_t i = 0; i < nome.size(); ++i) {
        const auto c = static_cast<unsigned char>(nome[i]);
        // A lead byte and its continuation bytes become one '_': "ação" turns into "a__o".
        if (c >= 0x80) {
            while (i + 1 < nome.size() && (static_cast<unsigned char>(nome[i + 1]) & 0xC0) == 0x80)
                ++i;
            r += '_';
        } else {
            r += CaractereValido(c) ? static_cast<char>(c) : '_';
        }
    }
    // A name that is empty or starts with a digit or a dot gets a leading '_': "1a" becomes "_1a".
    if (r.empty() || std::isdigit(static_cast<unsigned char>(r[0])) || r[0] == '.')
        r.insert(r.begin(), '_');
    if (r.size() > TamanhoMaximoNome)
        r.resize(TamanhoMaximoNome);
    // Checked after truncation, on the final text, so a name that is a keyword such as "bounds"
    // becomes "bounds_".
    if (PalavraReservada(r))
        r += '_';
    return r;
}

std::string Comentario(const std::string& texto)
{
    std::string r = texto;
    // Control characters, a newline among them, would end the backslash comment line and spill
    // text into the model, so each becomes '?'.
    for (char& c : r)
        if (static_cast<unsigned char>(c) < ' ')
            c = '?';
    return r;
}

class Nomes {
public:
    std::string Legal(const std::string& nome)
    {
        std::string r = NomeLegal(nome);
        // On a clash the name is cut to 92 characters to leave room for '~' and a counter: a
        // second "x" becomes "x~2", a third "x~3".
        if (!FUsados.insert(r).second) {
            const std::string base = r.substr(0, TamanhoMaximoNome - 8);
            for (int k = 2;; ++k) {
                r = base + "~" + std::to_string(k);
                if (FUsados.insert(r).second)
                    break;
            }
        }
        // Every rename is logged, whether it came from NomeLegal or from the counter.
        if (r != nome)
            FTrocados.emplace_back(nome, r);
        return r;
    }
    const std::vector<std::pair<std::string, std::string>>& Trocados() const { return FTrocados; }

private:
    std::unordered_set<std::string> FUsados;
    std::vector<std::pair<std::string, std::string>> FTrocados;
};

void Termo(std::ostream& out, double coef, const std::string& nome, int& contagem)
{
    // Six terms to a line, the rest continued on an indented line.
    if (contagem > 0 && contagem % TermosPorLinha == 0)
        out << "\n   ";
    const bool primeiro = contagem == 0;
    if (coef < 0)
        out << (primeiro ? "- " : " - ");
    else if (!primeiro)
        out << " + ";
    const double a = coef < 0 ? -coef : coef;
    // A coefficient of 1 is left out: -1 on x prints "- x".
    if (a != 1)
        out << NumberText(a) << ' ';
    out << nome;
    ++contagem;
}

}  // namespace

bool LpFileWriter::Write(const ModelData& d, const std::string& arquivo, const std::string& titulo)
{
    const auto m = static_cast<std::size_t>(d.numRows);
    const auto n = static_cast<std::size_t>(d.numCols);

    // Rows (with the objective) and columns are named apart, as in the format.
    Nomes nomesLinhas, nomesColunas;
    // Taken first, so a row itself named "obj" is written as "obj~2".
    const std::string objetivo = nomesLinhas.Legal("obj");
    std::vector<std::string> linhas(m), colunas(n);
    for (std::size_t j = 0; j < n; ++j)
        colunas[j] = nomesColunas.Legal(d.colNames[j]);
    for (std::size_t i = 0; i < m; ++i)
        linhas[i] = nomesLinhas.Legal(d.rowNames[i]);

    // Rows from the column-major matrix.
    std::vector<std::vector<std::pair<int, double>>> porLinha(m);
    for (std::size_t j = 0; j < n; ++j)
        for (int k = d.start[j]; k < d.start[j + 1]; ++k)
            porLinha[static_cast<std::size_t>(d.index[static_cast<std::size_t>(k)])].emplace_back(
                static_cast<int>(j), d.value[static_cast<std::size_t>(k)]);

    std::ostringstream out;
    out << "\\ " << Comentario(titulo) << "\n";
    for (const Nomes* n : {&nomesColunas, &nomesLinhas})
        for (const auto& [original, escrito] : n->Trocados())
            out << "\\ nome '" << Comentario(original) << "' escrito como '" << escrito << "'\n";
    out << "Minimize\n " << objetivo << ": ";
    int contagem = 0;
    for (std::size_t j = 0; j < n; ++j)
        if (d.objective[j] != 0)
            Termo(out, d.objective[j], colunas[j], contagem);
    // An objective with no nonzero cost still gets a term, "0" times the first column.
    if (contagem == 0 && n > 0)
        out << "0 " << colunas[0];
    out << "\nSubject To\n";
    for (std::size_t i = 0; i < m; ++i) {
        const double lo = d.rowLower[i], up = d.rowUpper[i];
        // With no columns at all a row has nothing to write, so only a comment with its bounds is
        // left.
        if (porLinha[i].empty() && n == 0) {
            out << "\\ " << linhas[i] << ": restrição sem coeficientes, limites " << NumberText(lo) << " e "
                << NumberText(up) << "\n";
            continue;
        }
        auto corpo = [&](const std::string& nome) {
            out << " " << nome << ": ";
            int c = 0;
            for (const auto& [j, a] : porLinha[i])
                Termo(out, a, colunas[static_cast<std::size_t>(j)], c);
            if (c == 0)
                out << "0 " << colunas[0];
        };
        corpo(linhas[i]);
        if (lo == up)
            out << " = " << NumberText(lo) << "\n";
        else if (lo > -Infinito && up < Infinito) {
            // A ranged row (never built by the program's models) as two rows.
            out << " >= " << NumberText(lo) << "\n";
            // The upper half goes through the same row names, so its "_sup" name cannot clash.
            corpo(nomesLinhas.Legal(d.rowNames[i] + "_sup"));
            out << " <= " << NumberText(up) << "\n";
        } else if (up < Infinito)
            out << " <= " << NumberText(up) << "\n";
        else
            out << " >= " << NumberText(lo > -Infinito ? lo : -1.0e30) << "\n";
    }
    out << "Bounds\n";
    // Every column gets a bound line, since the format would otherwise assume 0 to infinity.
    for (std::size_t j = 0; j < n; ++j) {
        const double lo = d.colLower[j], up = d.colUpper[j];
        out << " ";
        if (lo <= -Infinito && up >= Infinito)
            out << colunas[j] << " free";
        else if (lo == up)
            out << colunas[j] << " = " << NumberText(lo);
        else if (up >= Infinito)
            out << colunas[j] << " >= " << NumberText(lo);
        else
            out << (lo <= -Infinito ? std::string("-inf") : NumberText(lo)) << " <= " << colunas[j]
                << " <= " << NumberText(up);
        out << "\n";
    }
    bool inteiros = false;
    contagem = 0;
    for (std::size_t j = 0; j < n; ++j)
        if (d.isInteger[j]) {
            if (!inteiros)
                out << "Generals\n";
            inteiros = true;
            // Eight integer names per line.
            out << (contagem % 8 == 0 ? (contagem ? "\n " : " ") : " ") << colunas[j];
            ++contagem;
        }
    if (inteiros)
        out << "\n";
    out << "End\n";

    // The result is whatever TextFile::Replace reports.
    return TextFile::Replace(arquivo, out.str());
}
