// Layout rules of the report engine on small in-memory lists: what goes on
// which page when bands do not fit, groups start pages or stay together,
// bands outgrow a page, lists are empty or nested, and the page count.
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "reports/ExportadorPdf.h"
#include "reports/GeradorRelatorio.h"
#include "reports/MedidorTexto.h"
#include "reports/PintorPizza.h"

#include <QPageLayout>
#include <QtTest>

#include <map>

using ds::DataSet;
using ds::FieldType;

namespace {

struct Linha {
    QString grupo;
    QString nome;
    double altura;
};

void carregar(DataSet& d, const QList<Linha>& linhas)
{
    d.close();
    d.open();
    d.beginLoad();
    for (const Linha& l : linhas)
        d.appendLoaded({l.grupo, l.nome, l.altura});
    d.endLoad();
}

std::unique_ptr<DataSet> novaLista()
{
    auto d = std::make_unique<DataSet>();
    d->addField(QStringLiteral("GRUPO"), FieldType::String, 10);
    d->addField(QStringLiteral("NOME"), FieldType::String, 10);
    d->addField(QStringLiteral("ALTURA"), FieldType::Float);
    return d;
}

// A band of a fixed height showing one text at its top.
Banda fixa(const QString& texto, double altura)
{
    return [=](ConstrutorBanda& c) {
        c.texto(0, 0, 50, texto, {});
        c.alturaMinima(altura);
    };
}

// The texts of each page in print order, pages joined by " / ".
QString paginas(const DocumentoRelatorio& doc)
{
    QStringList ps;
    for (const PaginaRelatorio& p : doc.paginas) {
        QStringList textos;
        for (const ItemRelatorio& item : p.itens)
            if (!item.texto.isEmpty())
                textos << item.texto;
        ps << textos.join(QLatin1Char(' '));
    }
    return ps.join(QStringLiteral(" / "));
}

// A 100 mm page without margins with a 10 mm footer: 90 mm for the body.
DefinicaoRelatorio definicao(DataSet& dados)
{
    DefinicaoRelatorio def;
    def.pagina = {100, 100, 0, 0, 0, 0};
    def.rodapePagina = [](ConstrutorBanda& c) {
        c.texto(0, 0, 100, QStringLiteral("P%1/%2").arg(c.pagina()).arg(c.totalPaginas()), {});
        c.alturaMinima(10);
    };
    def.principal.dados = &dados;
    def.principal.detalhe = [&dados](ConstrutorBanda& c) {
        const QString nome = dados.fieldByName(QStringLiteral("NOME")).asString();
        const double altura = dados.fieldByName(QStringLiteral("ALTURA")).asFloat();
        c.texto(0, 0, 50, nome, {});
        if (altura > 50)  // a mark at the bottom of a tall band
            c.texto(0, altura - 4, 50, nome + QLatin1Char('.'), {});
        c.alturaMinima(altura);
    };
    return def;
}

// A table captioned "Grupo" and "Item", 20 mm each, with 20 mm value columns.
TabelaCruzada tabelaGrupoItem()
{
    TabelaCruzada t;
    t.titulos = QStringList{"Grupo", "Item"};
    t.larguras = {20, 20};
    t.larguraColuna = 20;
    return t;
}

}  // namespace

class TstGeradorRelatorio : public QObject {
    Q_OBJECT

private slots:
    void paginacao_data()
    {
        QTest::addColumn<QList<Linha>>("linhas");
        QTest::addColumn<bool>("novaPagina");
        QTest::addColumn<bool>("manterJunto");
        QTest::addColumn<QString>("esperado");

        const QList<Linha> tresGrupos{{"a", "a1", 10}, {"b", "b1", 10}, {"c", "c1", 10}};
        QTest::newRow("tudo cabe") << QList<Linha>{{"a", "a1", 10}, {"a", "a2", 10}, {"b", "b1", 10}} << false << false
                                   << "T G:a a1 a2 G:b b1 P1/1";
        QTest::newRow("banda que não cabe passa à página seguinte")
            << QList<Linha>{{"a", "a1", 40}, {"a", "a2", 40}} << false << false << "T G:a a1 P1/2 / a2 P2/2";
        QTest::newRow("banda que cabe exatamente fica")
            << QList<Linha>{{"a", "a1", 40}, {"a", "a2", 30}} << false << false << "T G:a a1 a2 P1/1";
        QTest::newRow("nova página por grupo, o primeiro com o título")
            << tresGrupos << true << false << "T G:a a1 P1/3 / G:b b1 P2/3 / G:c c1 P3/3";
        QTest::newRow("grupo mantido junto passa inteiro à página seguinte")
            << QList<Linha>{{"a", "a1", 10}, {"b", "b1", 25}, {"b", "b2", 25}, {"b", "b3", 25}} << false << true
            << "T G:a a1 P1/2 / G:b b1 b2 b3 P2/2";
        QTest::newRow("grupo mantido junto maior que a página segue onde está")
            << QList<Linha>{{"a", "a1", 10}, {"b", "b1", 25}, {"b", "b2", 25}, {"b", "b3", 25}, {"b", "b4", 25}}
            << false << true << "T G:a a1 G:b b1 b2 P1/2 / b3 b4 P2/2";
        QTest::newRow("banda maior que a página é cortada entre páginas")
            << QList<Linha>{{"a", "a1", 150}, {"a", "a2", 10}} << false << false
            << "T G:a P1/3 / a1 P2/3 / a1. a2 P3/3";
        QTest::newRow("lista vazia") << QList<Linha>{} << true << true << "T P1/1";
    }

    void paginacao()
    {
        QFETCH(QList<Linha>, linhas);
        QFETCH(bool, novaPagina);
        QFETCH(bool, manterJunto);
        QFETCH(QString, esperado);

        auto dados = novaLista();
        carregar(*dados, linhas);
        DefinicaoRelatorio def = definicao(*dados);
        def.titulo = fixa(QStringLiteral("T"), 10);
        GrupoRelatorio g;
        g.chave = [&] { return dados->fieldByName(QStringLiteral("GRUPO")).value(); };
        g.cabecalho = [&](ConstrutorBanda& c) {
            c.texto(0, 0, 50, QStringLiteral("G:") + dados->fieldByName(QStringLiteral("GRUPO")).asString(), {});
            c.alturaMinima(10);
        };
        g.novaPagina = novaPagina;
        g.manterJunto = manterJunto;
        def.principal.grupos.push_back(g);

        QCOMPARE(paginas(GeradorRelatorio::gerar(def)), esperado);
    }

    // A list nested in each row reopens for that row and prints its header
    // and footer also when the row has nothing to list.
    void listaAninhada()
    {
        auto mestre = novaLista();
        carregar(*mestre, {{"", "A", 5}, {"", "B", 5}, {"", "C", 5}});
        auto itens = novaLista();
        const std::map<QString, QList<Linha>> porMestre{{"A", {{"", "a1", 5}, {"", "a2", 5}}}, {"C", {{"", "c1", 5}}}};
        auto sub = std::make_shared<ListaDetalhe>(definicao(*itens).principal);
        sub->abrir = [&] {
            const auto it = porMestre.find(mestre->fieldByName(QStringLiteral("NOME")).asString());
            carregar(*itens, it == porMestre.end() ? QList<Linha>{} : it->second);
        };
        sub->cabecalho = fixa(QStringLiteral("itens:"), 5);
        sub->rodape = fixa(QStringLiteral("fim"), 5);
        sub->manterJunto = true;

        DefinicaoRelatorio def = definicao(*mestre);
        def.principal.partes.push_back(sub);
        def.sumario = fixa(QStringLiteral("S"), 5);
        QCOMPARE(paginas(GeradorRelatorio::gerar(def)),
                 QStringLiteral("A itens: a1 a2 fim B itens: fim C itens: c1 fim S P1/1"));
    }

    // A list's header that fits at the foot of a page but its first row
    // does not goes with the row to the next page.
    void cabecalhoComPrimeiraLinha()
    {
        auto mestre = novaLista();
        carregar(*mestre, {{"", "A", 80}});
        auto itens = novaLista();
        carregar(*itens, {{"", "a1", 10}, {"", "a2", 10}});
        auto sub = std::make_shared<ListaDetalhe>(definicao(*itens).principal);
        sub->cabecalho = fixa(QStringLiteral("itens:"), 5);
        DefinicaoRelatorio def = definicao(*mestre);
        def.principal.partes.push_back(sub);
        QCOMPARE(paginas(GeradorRelatorio::gerar(def)), QStringLiteral("A A. P1/2 / itens: a1 a2 P2/2"));
    }

    // A cross-tabulation wider than the page continues in blocks of the
    // columns that fit, one page each, the row captions repeated; a caption
    // equal to the one before it is not printed again.
    void tabelaCruzada()
    {
        auto vazia = novaLista();
        DefinicaoRelatorio def = definicao(*vazia);
        TabelaCruzada t = tabelaGrupoItem();  // 3 value columns beside the captions on 100 mm
        for (int k = 1; k <= 7; ++k)
            t.colunas.push_back({k <= 4 ? "G1" : "G2", QStringLiteral("c%1").arg(k)});
        t.linhas = {{"A", "a1"}, {"A", "a2"}, {"B", "b1"}};
        for (int r = 0; r < 3; ++r) {
            t.celulas.emplace_back();
            for (int k = 0; k < 7; ++k)
                t.celulas.back() << QStringLiteral("%1.%2").arg(r).arg(k);
        }
        def.principal.depois.push_back(ParteTabela{[&] { return t; }});
        QCOMPARE(paginas(GeradorRelatorio::gerar(def)),
                 QStringLiteral("G1 c1 c2 c3 Grupo Item A a1 0.0 0.1 0.2 a2 1.0 1.1 1.2 B b1 2.0 2.1 2.2 P1/3 / "
                                "G1 G2 c4 c5 c6 Grupo Item A a1 0.3 0.4 0.5 a2 1.3 1.4 1.5 B b1 2.3 2.4 2.5 P2/3 / "
                                "G2 c7 Grupo Item A a1 0.6 a2 1.6 B b1 2.6 P3/3"));
    }

    // A text keeps its whole self: one that must stay on one line shrinks
    // down to a floor and only then ends in "…", marked shortened; one that
    // may wrap grows its band, breaking inside a word only when the word
    // alone is wider than the box.
    void ajusteTexto_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("quebrar");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("menor");  // a smaller font than asked for
        QTest::addColumn<bool>("encurtado");

        const QString nome = QStringLiteral("Cloreto de Potássio Granulado Premium 60% K2O");
        const QString email = QStringLiteral("departamento.comercial.vendas@fornecedor-agricola.exemplo.com.br");
        const double larguraNome = MedidorTexto::largura(nome, {8, false});
        QTest::newRow("cabe") << larguraNome + 1 << nome << false << 1 << false << false;
        QTest::newRow("um pouco maior: letra menor") << larguraNome * 0.9 << nome << false << 1 << true << false;
        QTest::newRow("muito maior: reticências") << larguraNome / 2 << nome << false << 1 << true << true;
        QTest::newRow("quebra nas palavras") << larguraNome / 2 << nome << true << 2 << false << false;
        QTest::newRow("quebra de linha do texto") << larguraNome + 1 << nome + QStringLiteral("\nLote 7") << true << 2
                                                  << false << false;
        QTest::newRow("palavra longa: letra menor") << MedidorTexto::largura(email, {8, false}) * 0.8 << email
                                                    << true << 1 << true << false;
        QTest::newRow("palavra longa demais: partida") << 20.0 << email << true << 4 << true << false;
    }

    void ajusteTexto()
    {
        QFETCH(double, largura);
        QFETCH(QString, texto);
        QFETCH(bool, quebrar);
        QFETCH(int, linhas);
        QFETCH(bool, menor);
        QFETCH(bool, encurtado);

        ConstrutorBanda c(100);
        const FonteRelatorio fonte{8, false};
        const double fundo = c.texto(0, 0, largura, texto, fonte, Qt::AlignLeft, quebrar);
        const std::vector<ItemRelatorio> itens = c.retirarItens();
        QCOMPARE(itens.size(), std::size_t(1));
        const ItemRelatorio& item = itens[0];
        QCOMPARE(item.texto, texto);  // whole, for the exports
        QCOMPARE(item.encurtado, encurtado);
        QCOMPARE(item.fonte.pontos < fonte.pontos, menor);
        QVERIFY(item.fonte.pontos >= MedidorTexto::pisoPontos(fonte.pontos));
        if (!quebrar)
            QCOMPARE(item.linhas.size(), 1);
        else
            QVERIFY2(item.linhas.size() >= linhas, qPrintable(item.linhas.join(QLatin1Char('|'))));
        QVERIFY(fundo >= item.linhas.size() * MedidorTexto::alturaLinha(item.fonte) - 1e-9);
        for (const QString& l : item.linhas)
            QVERIFY2(MedidorTexto::largura(l, item.fonte) <= largura + 1e-6, qPrintable(l));
        QCOMPARE(item.linhas.join(QString()).endsWith(QChar(0x2026)), encurtado);
        if (!encurtado) {
            QString semEspacos = texto;
            semEspacos.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
            QCOMPARE(item.linhas.join(QString()).remove(QLatin1Char(' ')), semEspacos);
        }
    }

    // A table that runs over a page heads the next one with what it belongs
    // to and its headings, and its first row there names its group again; a
    // group heading stands centred over its columns and within them.
    void tabelaContinua()
    {
        auto vazia = novaLista();
        DefinicaoRelatorio def = definicao(*vazia);
        TabelaCruzada t = tabelaGrupoItem();
        t.entidade = QStringLiteral("Fornecedor: Porto Sul");
        t.colunas = {{"Macronutrientes", "N"}, {"Secundários", "Ca"}, {"Secundários", "S"}};
        for (int r = 0; r < 30; ++r) {
            t.linhas.push_back({QStringLiteral("Fosfatados"), QStringLiteral("linha%1").arg(r)});
            t.celulas.push_back({"1", "2", "3"});
        }
        def.principal.depois.push_back(ParteTabela{[&] { return t; }});
        const DocumentoRelatorio doc = GeradorRelatorio::gerar(def);
        QVERIFY(doc.paginas.size() >= 2);
        for (std::size_t n = 0; n < doc.paginas.size(); ++n) {
            std::map<QString, QRectF> onde;
            for (const ItemRelatorio& item : doc.paginas[n].itens)
                if (item.tipo == ItemRelatorio::Tipo::Texto)
                    onde[item.texto] = item.retangulo;
            for (const char* h : {"Macronutrientes", "Secundários", "N", "Ca", "S", "Grupo", "Item", "Fosfatados"})
                QVERIFY2(onde.count(QString::fromUtf8(h)), h);
            QCOMPARE(onde.count(QStringLiteral("Fornecedor: Porto Sul (continuação)")), std::size_t(n > 0));
            // Within the columns: N at 40-60 mm, Ca and S at 60-100 mm.
            QVERIFY(onde["Macronutrientes"].left() >= 40 && onde["Macronutrientes"].right() <= 60);
            QVERIFY(onde["Secundários"].left() >= 60 && onde["Secundários"].right() <= 100);
        }
        QCOMPARE(doc.encurtados(), QStringList());
    }

    // A pie of a formulation with many raw materials: the nine largest
    // slices keep their colour, the rest read as "Outros"; colours never
    // repeat, however many slices there are.
    void pizza()
    {
        DadosPizza d{QStringLiteral("Composição"), {}, {}};
        for (int i = 1; i <= 18; ++i) {
            d.rotulos << QStringLiteral("Matéria-prima %1").arg(i);
            d.valores << i;
        }
        d.valores[4] = 0;  // left out: nothing to show
        const QVector<PintorPizza::Fatia> f = PintorPizza::fatias(d);
        QCOMPARE(f.size(), PintorPizza::MaximoFatias);
        for (int i = 0; i + 1 < f.size(); ++i)
            QCOMPARE(f[i].indice, 9 + i);
        QCOMPARE(f.last().rotulo, QStringLiteral("Outros"));
        QCOMPARE(f.last().valor, 1.0 + 2 + 3 + 4 + 6 + 7 + 8 + 9);

        QList<QColor> cores{PintorPizza::corOutros()};
        for (int i = 0; i < 60; ++i)
            cores << PintorPizza::cor(i);
        for (int a = 0; a < cores.size(); ++a)
            for (int b = a + 1; b < cores.size(); ++b) {
                const int dr = cores[a].red() - cores[b].red(), dg = cores[a].green() - cores[b].green(),
                          db = cores[a].blue() - cores[b].blue();
                QVERIFY2(dr * dr + dg * dg + db * db > 20 * 20, qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
            }

        // A legend of long names makes the chart taller, not the pie smaller.
        DadosPizza longa = d;
        for (QString& r : longa.rotulos)
            r = QStringLiteral("Cloreto de Potássio Granulado Premium de Alta Solubilidade ") + r;
        QVERIFY(PintorPizza::alturaNecessaria(longa, 95) >= PintorPizza::DiametroMinimoMm + 10 * 2.5);
        // Too narrow for them, its labels end in "…" and the engine knows.
        for (const auto& [largura, encurtado] : {std::pair{95.0, false}, std::pair{40.0, true}}) {
            ConstrutorBanda c(100);
            c.pizza(QRectF(0, 0, largura, 80), longa);
            const std::vector<ItemRelatorio> itens = c.retirarItens();
            QCOMPARE(itens.front().encurtado, encurtado);
            QCOMPARE(itens.front().texto.contains(QStringLiteral("Cloreto")), encurtado);
        }
    }

    // A page wider than tall goes to the PDF and the printer as a standard
    // paper turned, not as a paper of its own.
    void papel_data()
    {
        QTest::addColumn<QSizeF>("tamanho");
        QTest::addColumn<int>("papel");
        QTest::addColumn<bool>("deitado");
        QTest::newRow("A4 retrato") << QSizeF(210, 297) << int(QPageSize::A4) << false;
        QTest::newRow("A4 paisagem") << QSizeF(297, 210) << int(QPageSize::A4) << true;
        QTest::newRow("outro") << QSizeF(100, 100) << int(QPageSize::Custom) << false;
    }

    void papel()
    {
        QFETCH(QSizeF, tamanho);
        QFETCH(int, papel);
        QFETCH(bool, deitado);
        const QPageLayout l = ExportadorPdf::leiaute({tamanho, {}});
        QCOMPARE(int(l.pageSize().id()), papel);
        QCOMPARE(l.orientation() == QPageLayout::Landscape, deitado);
        QCOMPARE(l.fullRect(QPageLayout::Millimeter).size().toSize(), tamanho.toSize());
    }

    // Page bands sit at the margins, the body between them.
    void margens()
    {
        auto dados = novaLista();
        carregar(*dados, {{"", "x", 5}});
        DefinicaoRelatorio def = definicao(*dados);
        def.pagina = FormatoPagina::A4Retrato();
        def.cabecalhoPagina = fixa(QStringLiteral("H"), 12);
        const DocumentoRelatorio doc = GeradorRelatorio::gerar(def);
        QCOMPARE(doc.paginas.size(), std::size_t(1));
        std::map<QString, QPointF> onde;
        for (const ItemRelatorio& item : doc.paginas[0].itens)
            onde[item.texto] = item.retangulo.topLeft();
        QCOMPARE(onde["H"], QPointF(6.35, 6.35));
        QCOMPARE(onde["x"], QPointF(6.35, 6.35 + 12));
        QCOMPARE(onde["P1/1"], QPointF(6.35, 297 - 6.35 - 10));
        QCOMPARE(doc.paginas[0].tamanho, QSizeF(210, 297));
    }
};

QTEST_MAIN(TstGeradorRelatorio)
#include "tst_geradorrelatorio.moc"
