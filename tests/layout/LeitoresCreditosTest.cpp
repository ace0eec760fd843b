// A work's client credits are read in one place. No source outside the credits unit reads the
// amounts of the tables they come from, except those listed here with their reason (writers, and
// readers of figures that are not a work's credits). The tables are read from our own creators:
// those of the cost-control file that name a client and a work and hold amounts, as its schema
// describes them, and the outside program's postings as the tests' writer of them makes them,
// with their columns of decimals. The sources are read as the compiler reads them (FontesLidas):
// an SQL text is what one body writes, over as many statements as it takes and with the texts of
// the constants it names, so a table named through a constant ("FROM %1") or in quotes counts. The
// unit is found from the code: the functions of CreditosObra and the members of the client
// sources behind ResultadosMensais::FonteClientes, wherever they are. A reader that sums credits
// its own way fails; so does a listing that no longer holds.

#include "FontesLidas.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/xbase/Table.h"
#include "support/PostingsExternos.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The tables a work's credits come from, each with its amount columns, by name in lower case.
using TabelasCreditos = QMap<QString, QStringList>;

// The cost-control file's tables that name a client and a work, with their fields of amounts.
TabelasCreditos creditosTabelasProprias()
{
    TabelasCreditos tabelas;
    for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas()) {
        if (l.tipo != EsquemaControloCustos::Tipo::Tabela || l.base != EsquemaControloCustos::Base::Controlo)
            continue;
        const db::TableDef t = EsquemaControloCustos::TabelaActual(l.tabela);
        QStringList montantes;
        for (const db::FieldDef &f : t.fields)
            if (f.type == db::FieldType::Double || f.type == db::FieldType::Single || f.type == db::FieldType::Currency)
                montantes << f.name.toLower();
        if (t.field(QStringLiteral("cliente")) && t.field(QStringLiteral("obra")) && !montantes.isEmpty())
            tabelas.insert(t.name.toLower(), montantes);
    }
    return tabelas;
}

// The outside program's tables as the tests write them, with their columns of decimals.
TabelasCreditos creditosTabelasExternas()
{
    QTemporaryDir pasta;
    EscrevePostingsExternos(pasta.path(), {});
    TabelasCreditos tabelas;
    for (const QFileInfo &f : QDir(pasta.path()).entryInfoList({QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files)) {
        const xbase::Table t = xbase::Table::openFile(f.filePath());
        QStringList montantes;
        for (const xbase::Column &c : t.columns())
            if (c.isNumeric() && c.decimals > 0)
                montantes << c.name.toLower();
        if (!montantes.isEmpty())
            tabelas.insert(t.name().toLower(), montantes);
    }
    return tabelas;
}

// What a source reads of the credits' tables: an SQL text (one body's texts) that selects from
// one of the own tables, named after FROM or JOIN, bare or quoted, or through a constant's text
// put in by QString::arg, its amounts (or all its fields); and an outside table opened with one of
// its amount columns named and the client side of the postings ("C") asked for.
QStringList creditosLidos(const FonteLida &fonte, const TabelasCreditos &proprias, const TabelasCreditos &externas)
{
    static const QRegularExpression tabela(QStringLiteral(R"(\b(?:from|join)\s+["'`\[]?(\w+|%\d+))"));
    static const QRegularExpression tudo(QStringLiteral(R"(\bselect\s+(?:distinct\s+)?(\w+\.)?\*)"));
    static const QRegularExpression palavra(QStringLiteral(R"(\w+)"));
    QSet<QString> lidas, textos;
    for (const CorpoLido &corpo : fonte.corpos) {
        QStringList pedacos;
        for (const QString &t : corpo.textos) {
            pedacos << t.toLower();
            textos.insert(t.trimmed().toLower());
        }
        const QString sql = pedacos.join(QLatin1Char(' '));
        QSet<QString> nomeadas, palavras;
        for (auto m = tabela.globalMatch(sql); m.hasNext();) {
            const QString t = m.next().captured(1);
            if (t.startsWith(QLatin1Char('%'))) {
                // A table put in by arg: the body's own texts that name one.
                for (const QString &p : std::as_const(pedacos))
                    if (proprias.contains(p.trimmed()))
                        nomeadas.insert(p.trimmed());
            } else if (proprias.contains(t)) {
                nomeadas.insert(t);
            }
        }
        if (nomeadas.isEmpty())
            continue;
        for (auto p = palavra.globalMatch(sql); p.hasNext();)
            palavras.insert(p.next().captured());
        for (const QString &t : std::as_const(nomeadas)) {
            bool montante = sql.contains(tudo);
            for (const QString &campo : proprias.value(t))
                montante = montante || palavras.contains(campo);
            if (montante)
                lidas.insert(t);
        }
    }
    if (textos.contains(QStringLiteral("c")))
        for (auto t = externas.cbegin(); t != externas.cend(); ++t)
            if (textos.contains(t.key()))
                for (const QString &coluna : t.value())
                    if (textos.contains(coluna))
                        lidas.insert(t.key());
    QStringList lista(lidas.cbegin(), lidas.cend());
    lista.sort();
    return lista;
}

// The credits unit: the sources that define a function of CreditosObra, or a member of a class
// derived from ResultadosMensais::FonteClientes.
QSet<QString> creditosUnidade(const FontesLidas &fontes)
{
    QStringList classes;
    for (const FonteLida &f : fontes)
        for (const ClasseLida &c : f.classes)
            if (c.bases.contains(QLatin1String("ResultadosMensais::FonteClientes")))
                classes << c.nome + QLatin1String("::");
    QSet<QString> unidade;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f)
        for (const CorpoLido &corpo : f.value().corpos) {
            bool membro = corpo.nome.startsWith(QLatin1String("CreditosObra::"));
            for (const QString &c : std::as_const(classes))
                membro = membro || corpo.nome.startsWith(c);
            if (membro)
                unidade.insert(f.key());
        }
    return unidade;
}

// Why a source outside the unit reads those amounts, by its path under src.
const QMap<QString, QString> &creditosListados()
{
    static const QMap<QString, QString> listados = {
        {QStringLiteral("costcontrol/data/Adiantamentos.cpp"),
         QStringLiteral("writes: records each advance with its document's amount as stored, for the ledger's save, the import "
                        "and the upkeep's sweep")},
        {QStringLiteral("costcontrol/data/CorrecoesClientes.cpp"),
         QStringLiteral("writes: the corrections' editor loads the rows it changes and saves them")},
        {QStringLiteral("commercial/data/ClientesExternos.cpp"),
         QStringLiteral("the outside program's client ledger: a client's works and current account, and the lines of one "
                        "document as that program prints them, not a work's credits")},
    };
    return listados;
}

TEST(LeitoresCreditos, OnlyTheCreditsUnitReadsAWorksClientCreditsOrTheSourceIsListedWithItsReason)
{
    const TabelasCreditos proprias = creditosTabelasProprias();
    const TabelasCreditos externas = creditosTabelasExternas();
    // The creators still describe what the credits are made of.
    for (const char *t : {"listafornecimentosclientes", "correcaoclientes", "adiantamentos"})
        EXPECT_TRUE(proprias.contains(QLatin1String(t))) << t;
    for (const char *t : {"stkcc1", "fact02"})
        EXPECT_TRUE(externas.contains(QLatin1String(t))) << t;

    const FontesLidas &fontes = FontesDoPrograma();
    const QSet<QString> unidade = creditosUnidade(fontes);
    ASSERT_TRUE(std::any_of(unidade.cbegin(), unidade.cend(), [](const QString &f) { return f.startsWith(QLatin1String("costcontrol/")); }))
        << "the walk no longer finds the credits unit";

    QStringList semRazao, listadosAMais;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        const QStringList lidas = creditosLidos(f.value(), proprias, externas);
        const bool listado = creditosListados().contains(f.key());
        if (!lidas.isEmpty() && !unidade.contains(f.key()) && !listado)
            semRazao << f.key() + QStringLiteral(" (") + lidas.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (listado && lidas.isEmpty())
            listadosAMais << f.key();
    }
    EXPECT_TRUE(semRazao.isEmpty()) << "read a work's client credits outside the credits unit: "
                                    << semRazao.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(listadosAMais.isEmpty()) << "listed but reading no credits: " << listadosAMais.join(QStringLiteral(", ")).toStdString();
}

TEST(LeitoresCreditos, TheWalkFindsAReadOfAmountsWhereverItIsWritten)
{
    const TabelasCreditos proprias{{QStringLiteral("listafornecimentosclientes"), {QStringLiteral("valorsemiva")}}};
    const TabelasCreditos externas{{QStringLiteral("stkcc1"), {QStringLiteral("vunit"), QStringLiteral("valor")}}};
    // Each case a source of its own; what the reader needs of the rest is declared before it.
    static const char *const comum = R"x(#include <QString>
QString r(const QString &sql);
struct Tabela { static Tabela open(const QString &p, const QString &nome); void requireColumn(const QString &c); };
bool sameText(const QString &a, const QString &b);
)x";
    struct Caso
    {
        const char *nome;
        const char *fonte;
        bool le;
    };
    const Caso casos[] = {
        {"Soma", R"x(QString le() { return r(QStringLiteral("SELECT obra, SUM(valorsemiva) "
                 "FROM ListaFornecimentosClientes GROUP BY obra")); })x", true},
        {"Tudo", R"x(QString le() { return r(QStringLiteral("SELECT * FROM listafornecimentosclientes l WHERE l.obra = ?")); })x", true},
        {"OutroCorpo", R"x(QString le() { return r(QStringLiteral("SELECT obra, cliente FROM ListaFornecimentosClientes")); }
QString campo() { return QStringLiteral("valorsemiva"); })x", false},
        {"Comentario", R"x(// "SELECT valorsemiva FROM ListaFornecimentosClientes";
QString le() { char c = '"'; (void)c; return r(QStringLiteral("INSERT INTO ListaFornecimentosClientes (valorsemiva) VALUES (?)")); })x", false},
        {"Aspas", R"x(QString le() { return r(QStringLiteral("SELECT valorsemiva FROM \"ListaFornecimentosClientes\"")); })x", true},
        {"DuasInstrucoes", R"x(QString le()
{
    QString sql = QStringLiteral("SELECT obra, SUM(valorsemiva) ");
    sql += QStringLiteral("FROM ListaFornecimentosClientes GROUP BY obra");
    return r(sql);
})x", true},
        {"Constante", R"x(namespace { const QString kTabela = QStringLiteral("ListaFornecimentosClientes"); }
QString le() { return r(QStringLiteral("SELECT obra, valorsemiva FROM %1 WHERE obra = ?").arg(kTabela)); })x", true},
        {"ConstanteSemMontantes", R"x(namespace { const QString kTabela = QStringLiteral("ListaFornecimentosClientes"); }
QString le() { return r(QStringLiteral("SELECT obra, cliente FROM %1").arg(kTabela)); })x", false},
        {"Externa", R"x(void le() { Tabela t = Tabela::open(QString(), QStringLiteral("stkcc1")); t.requireColumn(QStringLiteral("vunit")); sameText(QString(), QStringLiteral("C")); })x", true},
        {"ExternaFornecedores", R"x(void le() { Tabela t = Tabela::open(QString(), QStringLiteral("stkcc1")); t.requireColumn(QStringLiteral("vunit")); sameText(QString(), QStringLiteral("F")); })x", false},
    };
    QTemporaryDir pasta;
    const QString src = pasta.filePath(QStringLiteral("src"));
    QDir().mkpath(src + QStringLiteral("/costcontrol/data"));
    for (const Caso &c : casos) {
        QFile f(src + QStringLiteral("/costcontrol/data/%1.cpp").arg(QLatin1String(c.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(comum) + c.fonte + '\n');
    }
    // The unit under another file name: found by what it defines.
    QFile unidade(src + QStringLiteral("/costcontrol/data/Creditos2.cpp"));
    ASSERT_TRUE(unidade.open(QIODevice::WriteOnly));
    unidade.write(QByteArray(comum) + "namespace ResultadosMensais { class FonteClientes { public: virtual ~FonteClientes() = default; }; }\n"
                                     "namespace CreditosObra { QString le() { return QString(); } }\n"
                                     "class Proprios : public ResultadosMensais::FonteClientes { public: QString le(); };\n"
                                     "QString Proprios::le() { return QString(); }\n");
    unidade.close();
    QFile fonte(src + QStringLiteral("/costcontrol/data/Fonte3.cpp"));
    ASSERT_TRUE(fonte.open(QIODevice::WriteOnly));
    fonte.write(QByteArray(comum) + "namespace ResultadosMensais { class FonteClientes { public: virtual ~FonteClientes() = default; }; }\n"
                                    "class Externos final\n    : public ResultadosMensais::FonteClientes\n{\npublic:\n    int le();\n};\n"
                                    "int Externos::le() { return 0; }\n");
    fonte.close();

    const FontesLidas fontes = LeFontes(src);
    for (const Caso &c : casos) {
        const QString nome = QStringLiteral("costcontrol/data/%1.cpp").arg(QLatin1String(c.nome));
        ASSERT_TRUE(fontes.contains(nome)) << c.nome;
        EXPECT_EQ(creditosLidos(fontes.value(nome), proprias, externas).isEmpty(), !c.le) << c.nome;
    }
    EXPECT_EQ(creditosUnidade(fontes), (QSet<QString>{QStringLiteral("costcontrol/data/Creditos2.cpp"), QStringLiteral("costcontrol/data/Fonte3.cpp")}));
}

} // namespace
