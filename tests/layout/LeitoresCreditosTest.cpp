// A work's client credits are read in one place. No source outside the credits unit reads the
// amounts of the tables they come from, except those listed here with their reason (writers, and
// readers of figures that are not a work's credits). The tables are read from our own creators:
// those of the cost-control file that name a client and a work and hold amounts, as its schema
// describes them, and the outside program's postings as the tests' writer of them makes them,
// with their columns of decimals. The unit is found from the code: CreditosObra and the client
// sources behind ResultadosMensais::FonteClientes. A reader that sums credits its own way fails;
// so does a listing that no longer holds.

#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/xbase/Table.h"
#include "support/PostingsExternos.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A string literal of a source and the statement (counted by its semicolons) it belongs to.
struct LiteralFonte
{
    QString texto;
    int instrucao = 0;
};

bool creditosIdentificador(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The string literals of a source, comments and character literals stepped over.
std::vector<LiteralFonte> creditosLiterais(const QString &fonte)
{
    std::vector<LiteralFonte> literais;
    int instrucao = 0;
    const qsizetype n = fonte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fonte[i];
        const QChar seguinte = i + 1 < n ? fonte[i + 1] : QChar();
        if (c == u'/' && seguinte == u'/') {
            while (i < n && fonte[i] != u'\n')
                ++i;
        } else if (c == u'/' && seguinte == u'*') {
            const qsizetype fim = fonte.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 1;
        } else if (c == u'R' && seguinte == u'"' && (i == 0 || !creditosIdentificador(fonte[i - 1]) || QStringLiteral("uUL8").contains(fonte[i - 1]))) {
            const qsizetype abre = fonte.indexOf(u'(', i + 2);
            if (abre < 0)
                break;
            const QString fecho = QLatin1Char(')') + fonte.mid(i + 2, abre - i - 2) + QLatin1Char('"');
            const qsizetype fim = fonte.indexOf(fecho, abre + 1);
            literais.push_back({fonte.mid(abre + 1, (fim < 0 ? n : fim) - abre - 1), instrucao});
            i = fim < 0 ? n : fim + fecho.size() - 1;
        } else if (c == u'"') {
            QString texto;
            for (++i; i < n && fonte[i] != u'"'; ++i) {
                if (fonte[i] == u'\\' && i + 1 < n)
                    texto += fonte[i++];
                texto += fonte[i];
            }
            literais.push_back({texto, instrucao});
        } else if (c == u'\'' && (i == 0 || !fonte[i - 1].isLetterOrNumber())) {
            // A character literal; a quote after a digit separates the digits of a number.
            for (++i; i < n && fonte[i] != u'\''; ++i)
                if (fonte[i] == u'\\')
                    ++i;
        } else if (c == u';') {
            ++instrucao;
        }
    }
    return literais;
}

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

// What a source reads of the credits' tables: an SQL statement that selects from one of the own
// tables its amounts (or all its fields), and an outside table opened with one of its amount
// columns named and the client side of the postings ("C") asked for.
QStringList creditosLidos(const QString &fonte, const TabelasCreditos &proprias, const TabelasCreditos &externas)
{
    // A table named after FROM or JOIN, and what of it is selected: all of it, or a field.
    static const QRegularExpression tabela(QStringLiteral(R"(\b(?:from|join)\s+(\w+)\b)"));
    static const QRegularExpression tudo(QStringLiteral(R"(\bselect\s+(\w+\.)?\*)"));
    static const QRegularExpression palavra(QStringLiteral(R"(\w+)"));
    QMap<int, QString> instrucoes;
    QSet<QString> textos;
    for (const LiteralFonte &l : creditosLiterais(fonte)) {
        instrucoes[l.instrucao] += QLatin1Char(' ') + l.texto.toLower();
        textos.insert(l.texto.trimmed().toLower());
    }
    QSet<QString> lidas;
    for (const QString &sql : std::as_const(instrucoes)) {
        QSet<QString> palavras;
        for (auto m = tabela.globalMatch(sql); m.hasNext();) {
            const QString t = m.next().captured(1);
            if (!proprias.contains(t))
                continue;
            if (palavras.isEmpty())
                for (auto p = palavra.globalMatch(sql); p.hasNext();)
                    palavras.insert(p.next().captured());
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

    const QString raiz = QStringLiteral(BREVANTIX_RAIZ "/src");
    QMap<QString, QString> fontes;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            fontes.insert(QDir(raiz).relativeFilePath(caminho), QString::fromUtf8(f.readAll()));
    }

    // The unit: CreditosObra, and the sources that define a client source's members.
    QSet<QString> unidade;
    QStringList classes;
    static const QRegularExpression fonteClientes(QStringLiteral(R"(class\s+(\w+)\s+(?:final\s*)?:\s*public\s+(?:ResultadosMensais::)?FonteClientes\b)"));
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f)
        for (auto m = fonteClientes.globalMatch(f.value()); m.hasNext();)
            classes << m.next().captured(1);
    ASSERT_FALSE(classes.isEmpty());
    // A member defined at the start of a line (a call to one is indented).
    std::vector<QRegularExpression> membros;
    for (const QString &c : std::as_const(classes))
        membros.emplace_back(QStringLiteral(R"(^[\w:<>,*& \t]*\b%1::\w+\s*\()").arg(c), QRegularExpression::MultilineOption);
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        if (QFileInfo(f.key()).completeBaseName() == QLatin1String("CreditosObra"))
            unidade.insert(f.key());
        for (const QRegularExpression &m : membros)
            if (f.value().contains(m))
                unidade.insert(f.key());
    }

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
    struct Caso
    {
        const char *fonte;
        bool le;
    };
    const Caso casos[] = {
        {R"x(r(base, QStringLiteral("SELECT obra, SUM(valorsemiva) "
                 "FROM ListaFornecimentosClientes GROUP BY obra"));)x", true},
        {R"x(r(base, QStringLiteral("SELECT * FROM listafornecimentosclientes l WHERE l.obra = ?"));)x", true},
        {R"x(r(base, QStringLiteral("SELECT obra, cliente FROM ListaFornecimentosClientes")); x = "valorsemiva";)x", false},
        {R"x(// "SELECT valorsemiva FROM ListaFornecimentosClientes";
            char c = '"'; r(base, QStringLiteral("INSERT INTO ListaFornecimentosClientes (valorsemiva) VALUES (?)"));)x", false},
        {R"x(t = Table::open(p, QStringLiteral("stkcc1")); t.requireColumn(QStringLiteral("vunit")); sameText(r, cf, u"C");)x", true},
        {R"x(t = Table::open(p, QStringLiteral("stkcc1")); t.requireColumn(QStringLiteral("vunit")); sameText(r, cf, u"F");)x", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(creditosLidos(QString::fromUtf8(c.fonte), proprias, externas).isEmpty(), !c.le) << c.fonte;
}

} // namespace
