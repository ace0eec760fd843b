// A work's code is matched by one rule (RegraCodigoObra, which CreditosObra::Chave and
// CreditosObra::ObraSql call): case and blanks at either end ignored, as another program may have
// stored "W1 " or "w1" for a work the firm types as W1. Every statement of the program, as the
// compiler reads its texts (FontesLidas), that filters a table of the firm's file that holds a
// work's code by that code, compares it in its own way unless it goes through the rule: such a
// statement fails. The tables are read from our own creators. Fixture sources show the walk
// catching the ordinary ways of writing the comparison and passing the rule's.

#include "FontesLidas.h"
#include "costcontrol/data/EsquemaControloCustos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The cost-control file's tables that hold a work's code, by name in lower case.
QSet<QString> codigosTabelas()
{
    QSet<QString> tabelas;
    for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas()) {
        if (l.tipo != EsquemaControloCustos::Tipo::Tabela || l.base != EsquemaControloCustos::Base::Controlo)
            continue;
        const db::TableDef t = EsquemaControloCustos::TabelaActual(l.tabela);
        if (t.field(QStringLiteral("obra")))
            tabelas.insert(t.name.toLower());
    }
    return tabelas;
}

// The bodies of a source whose SQL (one body's texts) names one of the tables, after FROM, JOIN,
// UPDATE or INTO, bare, quoted or through a text of the body put in by QString::arg, and compares
// its work's code column itself with a value or a parameter.
QStringList codigosComparados(const FonteLida &fonte, const QSet<QString> &tabelas)
{
    static const QRegularExpression tabela(QStringLiteral(R"(\b(?:from|join|update|into)\s+["'`\[]?(\w+|%\d+))"));
    static const QRegularExpression compara(
        QStringLiteral(R"((?<![\w.%])(?:\w+\.)?obra\s*(?:==?|<>|!=|\bin\b|\blike\b)\s*(?:\?|'|\(|:|\d))"));
    QStringList corpos;
    for (const CorpoLido &corpo : fonte.corpos) {
        QStringList pedacos;
        for (const QString &t : corpo.textos)
            pedacos << t.toLower();
        const QString sql = pedacos.join(QLatin1Char(' '));
        bool nomeia = false;
        for (auto m = tabela.globalMatch(sql); m.hasNext() && !nomeia;) {
            const QString t = m.next().captured(1);
            if (t.startsWith(QLatin1Char('%'))) {
                for (const QString &p : std::as_const(pedacos))
                    nomeia = nomeia || tabelas.contains(p.trimmed());
            } else {
                nomeia = tabelas.contains(t);
            }
        }
        if (nomeia && sql.contains(compara))
            corpos << corpo.nome;
    }
    return corpos;
}

TEST(CodigosObra, EveryStatementThatFiltersAFirmTableByAWorksCodeUsesTheRule)
{
    const QSet<QString> descritas = codigosTabelas();
    for (const char *t : {"obras", "obrasmensal"})
        EXPECT_TRUE(descritas.contains(QLatin1String(t))) << "the creators no longer describe " << t;
    QStringList fora;
    const FontesLidas &fontes = FontesDoPrograma();
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f)
        for (const QString &corpo : codigosComparados(f.value(), descritas))
            fora << f.key() + QStringLiteral(": ") + corpo;
    EXPECT_TRUE(fora.isEmpty()) << "compare a work's code outside its rule:\n" << fora.join(QLatin1Char('\n')).toStdString();
}

TEST(CodigosObra, TheWalkFindsAWorksCodeComparedWhereverItIsWritten)
{
    static const char *const comum = R"x(#include <QString>
QString r(const QString &sql);
namespace CreditosObra { QString ObraSql(const QString &campo); }
namespace RegraCodigoObra { QString SqlEm(const QString &campo, int quantos); }
)x";
    struct Caso
    {
        const char *nome;
        const char *fonte;
        bool compara;
    };
    const Caso casos[] = {
        {"Igual", R"x(QString le() { return r(QStringLiteral("SELECT * FROM ObrasMensal WHERE obra = ? ORDER BY data")); })x", true},
        {"Alias", R"x(QString le() { return r(QStringLiteral("SELECT m.data FROM obrasmensal AS m WHERE m.obra=?")); })x", true},
        {"Escrita", R"x(QString le() { return r(QStringLiteral("UPDATE Obras SET Estado = 0 WHERE obra = 'W1'")); })x", true},
        {"DuasInstrucoes", R"x(QString le()
{
    QString sql = QStringLiteral("SELECT data FROM ObrasMensal");
    sql += QStringLiteral(" WHERE obra IN (?, ?)");
    return r(sql);
})x", true},
        {"Constante", R"x(namespace { const QString kTabela = QStringLiteral("obrasmensal"); }
QString le() { return r(QStringLiteral("SELECT * FROM %1 WHERE obra = ?").arg(kTabela)); })x", true},
        {"Regra", R"x(QString le() { return r(QStringLiteral("SELECT * FROM ObrasMensal WHERE %1 ORDER BY data")
                      .arg(CreditosObra::ObraSql(QStringLiteral("obra")))); })x", false},
        {"Lista", R"x(QString le() { return r(QStringLiteral("SELECT T1.* FROM AcoesObras AS T1 WHERE T1.obra IN (%1)").arg(QStringLiteral("?, ?"))); })x", true},
        {"RegraLista", R"x(QString le() { return r(QStringLiteral("SELECT T1.* FROM AcoesObras AS T1 WHERE %1")
                      .arg(RegraCodigoObra::SqlEm(QStringLiteral("T1.obra"), 2))); })x", false},
        {"OutraTabela", R"x(QString le() { return r(QStringLiteral("SELECT * FROM Lembretes WHERE obra = ?")); })x", false},
        {"OutroCampo", R"x(QString le() { return r(QStringLiteral("SELECT * FROM Obras WHERE nomeobra = ?")); })x", false},
    };
    QTemporaryDir pasta;
    const QString src = pasta.filePath(QStringLiteral("src"));
    QDir().mkpath(src + QStringLiteral("/planning/data"));
    for (const Caso &c : casos) {
        QFile f(src + QStringLiteral("/planning/data/%1.cpp").arg(QLatin1String(c.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(comum) + c.fonte + '\n');
    }
    const FontesLidas fontes = LeFontes(src);
    const QSet<QString> tabelas{QStringLiteral("acoesobras"), QStringLiteral("obras"), QStringLiteral("obrasmensal")};
    for (const Caso &c : casos) {
        const QString nome = QStringLiteral("planning/data/%1.cpp").arg(QLatin1String(c.nome));
        ASSERT_TRUE(fontes.contains(nome)) << c.nome;
        EXPECT_EQ(codigosComparados(fontes.value(nome), tabelas).isEmpty(), !c.compara) << c.nome;
    }
}

} // namespace
