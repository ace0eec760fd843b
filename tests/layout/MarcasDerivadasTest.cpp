// A mark worked out from other rows (a supplier document's paid mark) is written by its rule
// alone. Every statement of the program, as the compiler reads its texts (FontesLidas), is put to
// the engine over a copy of the cost-control file's tables: its QString::arg places filled with
// the file's tables, with the texts of the same body and with a spare field; what SQLite's
// authorizer reports the statement sets, and the fields it refuses to insert into where the marks
// are made generated fields, tell whether it writes a mark. A statement that does and is no
// member of the mark's rule fails, and so does a body that names the mark's field alone for the
// layer's writers that take field names (a row writer's fields, a shared save's set), unless it
// is listed with its reason. Fixture sources show the walk catching each ordinary way of writing one.

#include "FontesLidas.h"
#include "VariantesSql.h"

#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// A derived mark: its table and field, and the rule whose members alone write it.
struct MarcaDerivada
{
    const char *tabela;
    const char *campo;
    const char *regra;     // the qualified names of the rule's members begin so
    const char *fonteRegra; // the source that holds the rule
};

const std::vector<MarcaDerivada> &marcasDerivadas()
{
    static const std::vector<MarcaDerivada> marcas = {
        {"Faturas", "pago", "RegraPago::", "commercial/data/RegraPago.cpp"},
    };
    return marcas;
}

// Bodies that name a mark's field alone for something other than writing it, each with its reason.
const QMap<QString, QString> &marcasListadas()
{
    static const QMap<QString, QString> listadas = {
        {QStringLiteral("costcontrol/data/EsquemaControloCustos.cpp"), QStringLiteral("the schema description that makes the field")},
        {QStringLiteral("commercial/suppliers/frmFListaFaturas.cpp: frmFListaFaturas::AbreDocumento"),
         QStringLiteral("the editor's window property of that name, read from the rule's answer")},
        {QStringLiteral("costcontrol/data/DocumentosExternos.cpp: DocumentosExternos::ImportaCabecalhos"),
         QStringLiteral("the client documents' field of that name, which no payment settles; the supplier side leaves its mark unset")},
    };
    return listadas;
}

constexpr int kMarcasSobra = 9; // spare fields bvx_1 … bvx_9 of every probe table

// The cost-control file's tables, every field untyped, with the spare fields; the marks made
// generated fields when gerados, so that an INSERT naming one is refused by the engine.
db::Database marcasSonda(bool gerados)
{
    db::Database base = db::Database::createInMemory();
    QSet<QString> feitas;
    for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas()) {
        if (l.tipo != EsquemaControloCustos::Tipo::Tabela || l.base != EsquemaControloCustos::Base::Controlo
            || feitas.contains(l.tabela.toLower()))
            continue;
        feitas.insert(l.tabela.toLower());
        const db::TableDef t = EsquemaControloCustos::TabelaActual(l.tabela);
        QStringList campos;
        for (const db::FieldDef &f : t.fields) {
            bool marca = false;
            for (const MarcaDerivada &m : marcasDerivadas())
                marca = marca || (t.name.compare(QLatin1String(m.tabela), Qt::CaseInsensitive) == 0
                                  && f.name.compare(QLatin1String(m.campo), Qt::CaseInsensitive) == 0);
            campos << db::Database::quoteIdentifier(f.name) + (marca && gerados ? QStringLiteral(" GENERATED ALWAYS AS (NULL)") : QString());
        }
        for (int i = 1; i <= kMarcasSobra; ++i)
            campos << QStringLiteral("bvx_%1").arg(i);
        base.executeScript(db::Replacement::scratch("a probe of the file's tables"),
                           QStringLiteral("CREATE TABLE %1 (%2)").arg(db::Database::quoteIdentifier(t.name), campos.join(QStringLiteral(", "))));
    }
    return base;
}

struct Sondas
{
    db::Database simples = marcasSonda(false);
    db::Database gerados = marcasSonda(true);
    QStringList tabelas = simples.tableNames();
};

// The marks a statement writes, as "Faturas.pago"; empty when it writes none or does not prepare.
QSet<QString> marcasEscritas(Sondas &sondas, const QString &sql)
{
    QSet<QString> escritas;
    std::vector<db::ColumnWrite> w;
    try {
        w = sondas.simples.writesOf(sql);
    } catch (const db::DbError &) {
        return escritas;
    }
    for (const MarcaDerivada &m : marcasDerivadas()) {
        const QString nome = QStringLiteral("%1.%2").arg(QLatin1String(m.tabela), QLatin1String(m.campo));
        bool insere = false;
        for (const db::ColumnWrite &c : w) {
            if (c.table.compare(QLatin1String(m.tabela), Qt::CaseInsensitive) != 0)
                continue;
            if (c.action == db::ColumnWrite::Action::Update && c.column.compare(QLatin1String(m.campo), Qt::CaseInsensitive) == 0)
                escritas.insert(nome);
            insere = insere || c.action == db::ColumnWrite::Action::Insert;
        }
        if (!insere)
            continue;
        try {
            sondas.gerados.writesOf(sql);
        } catch (const db::DbError &e) {
            if (e.text().contains(QStringLiteral("generated column"), Qt::CaseInsensitive)
                && e.text().contains(QLatin1String(m.campo), Qt::CaseInsensitive))
                escritas.insert(nome);
        }
    }
    return escritas;
}

// The statements a body's texts may make that write, their places filled as the walk tries.
QStringList marcasVariantes(const QStringList &sondaTabelas, const QStringList &textos, int i)
{
    static const QRegularExpression escreve(QStringLiteral(R"(^\s*(insert|update|replace|delete|with)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return variantesSql(escreve, sondaTabelas, textos, i, kMarcasSobra);
}

// Every body of the sources that writes a derived mark, or names its field alone, outside the
// mark's rule and not listed: "source: body (what)". The rule's own writers go to daRegra.
QStringList marcasEscritoresForaDaRegra(const FontesLidas &fontes, QStringList *daRegra = nullptr)
{
    Sondas sondas;
    QStringList fora;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        for (const CorpoLido &corpo : f.value().corpos) {
            const QString quem = f.key() + QStringLiteral(": ") + corpo.nome;
            QSet<QString> escritas;
            for (int i = 0; i < corpo.textos.size(); ++i)
                for (const QString &v : marcasVariantes(sondas.tabelas, corpo.textos, i))
                    escritas.unite(marcasEscritas(sondas, v));
            QSet<QString> nomeadas;
            for (const MarcaDerivada &m : marcasDerivadas())
                for (const QString &t : corpo.textos)
                    if (t.trimmed().compare(QLatin1String(m.campo), Qt::CaseInsensitive) == 0)
                        nomeadas.insert(QStringLiteral("%1.%2").arg(QLatin1String(m.tabela), QLatin1String(m.campo)));
            for (const MarcaDerivada &m : marcasDerivadas()) {
                const QString nome = QStringLiteral("%1.%2").arg(QLatin1String(m.tabela), QLatin1String(m.campo));
                const bool daMarca = f.key() == QLatin1String(m.fonteRegra) && corpo.nome.startsWith(QLatin1String(m.regra));
                if (escritas.contains(nome)) {
                    if (daMarca) {
                        if (daRegra)
                            *daRegra << quem;
                    } else {
                        fora << quem + QStringLiteral(" (writes %1)").arg(nome);
                    }
                } else if (nomeadas.contains(nome) && !daMarca && !marcasListadas().contains(quem)
                           && !marcasListadas().contains(f.key())) {
                    fora << quem + QStringLiteral(" (names the field %1 alone)").arg(nome);
                }
            }
        }
    }
    fora.removeDuplicates();
    fora.sort();
    return fora;
}

TEST(MarcasDerivadas, EveryStatementThatWritesAPaidMarkIsThePaidRules)
{
    QStringList daRegra;
    const QStringList fora = marcasEscritoresForaDaRegra(FontesDoPrograma(), &daRegra);
    EXPECT_TRUE(fora.isEmpty()) << "write a derived mark outside its rule:\n" << fora.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(daRegra.isEmpty()) << "the walk no longer finds the paid rule's own writer";
    // A listed body that no longer names the field is a stale entry.
    for (auto l = marcasListadas().cbegin(); l != marcasListadas().cend(); ++l) {
        const QString fonte = l.key().section(QStringLiteral(": "), 0, 0);
        const QString corpo = l.key().section(QStringLiteral(": "), 1);
        bool nomeia = false;
        for (const CorpoLido &c : FontesDoPrograma().value(fonte).corpos)
            if (corpo.isEmpty() || c.nome == corpo)
                for (const QString &t : c.textos)
                    nomeia = nomeia || t.trimmed().compare(QStringLiteral("pago"), Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(nomeia) << l.key().toStdString() << " is listed but no longer names the field";
    }
}

TEST(MarcasDerivadas, TheWalkFindsAWriterOfThePaidMarkHoweverItIsWritten)
{
    const std::vector<FonteDeCaso> fontes = {
        {"commercial/Direto.cpp", "const char *f() { return \"UPDATE Faturas SET pago = ? WHERE ID = ?\"; }\n", true},
        {"commercial/Minusculas.cpp", "const char *f() { return \"update faturas set anulada = 0, PAGO = 1\"; }\n", true},
        {"commercial/Constante.cpp", "constexpr const char *kSql = \"UPDATE Faturas SET pago = 1\";\nconst char *f() { return kSql; }\n", true},
        {"commercial/Lugares.cpp",
         "struct S { S &arg(const char *, const char * = nullptr); };\nS s(const char *);\n"
         "void f() { s(\"UPDATE %1 SET %2 WHERE ID = ?\").arg(\"Faturas\", \"pago = 1\"); }\n",
         true},
        {"commercial/Insere.cpp", "const char *f() { return \"INSERT INTO Faturas (tipo, nfatura, pago) VALUES (?, ?, ?)\"; }\n", true},
        {"commercial/Campos.cpp", "const char *campos[] = {\"tipo\", \"pago\"};\n", true},
        {"commercial/Outra.cpp", "const char *f() { return \"UPDATE Faturas SET anulada = ? WHERE ID = ?\"; }\n", false},
        {"commercial/Le.cpp", "const char *f() { return \"SELECT pago FROM Faturas WHERE pago = 0\"; }\n", false},
        {"commercial/Clientes.cpp", "const char *f() { return \"UPDATE FaturasClientes SET pago = 1\"; }\n", false},
        {"commercial/data/RegraPago.cpp", "namespace RegraPago { const char *f() { return \"UPDATE Faturas SET pago = ?\"; } }\n", false},
    };
    QStringList daRegra;
    EsperaAchadas(fontes, marcasEscritoresForaDaRegra(LeFontesDeCaso(fontes), &daRegra));
    EXPECT_EQ(daRegra.size(), 1) << daRegra.join(QStringLiteral("; ")).toStdString();
}

} // namespace
