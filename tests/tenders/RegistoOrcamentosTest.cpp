/*
 * Exercises the tender register's data layer on a real database file: upgrading an old table,
 * listing, numbering new tenders and reading values stored as text. The upgrade tests first put an
 * old-layout file in place, then run actualiza(), which gives back whether the register may open
 * and passes the messages on to the scripted dialogs. The tests of lists and numbering add rows
 * with orcamento() and open the file again through Abre.
 */
#include "tenders/FixtureOrcamentos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/db/Recordset.h"

#include <cmath>

class RegistoOrcamentosTest : public FixtureOrcamentos
{
protected:
    // The register opened as its window opens it, telling what it did.
    bool actualiza()
    {
        const RegistoOrcamentos::Actualizacao a = RegistoOrcamentos::Actualiza(pasta);
        AvisosControlo::Avisa(a.mensagens);
        return a.aberta;
    }

    // The file as the oldest versions left it, in place of the current one.
    void ficheiroAntigo(const std::function<void(db::Database &)> &depois = {})
    {
        // The current file goes first so that CriaFicheiro starts from nothing, and its false
        // argument leaves out the later fields and indexes. The connection opened for depois
        // closes with its block, before the test opens the file again.
        QFile::remove(caminhoOrcam());
        RegistoOrcamentos::CriaFicheiro(caminhoOrcam(), false);
        if (depois) {
            db::Database base = db::Database::open(caminhoOrcam());
            depois(base);
        }
    }

    QStringList referencias(bool filtro)
    {
        db::Database base = RegistoOrcamentos::Abre(pasta);
        QStringList refs;
        // The year is fixed at 2026, so the filter gives the same rows whatever the clock says.
        for (const RegistoOrcamentos::Registo &r : RegistoOrcamentos::Lista(base, filtro, 2026))
            refs << r.texto(RegistoOrcamentos::Campo::ref);
        return refs;
    }
};

TEST_F(RegistoOrcamentosTest, AnOldTableGetsItsFieldsAndIndexesLoggedOnce)
{
    ficheiroAntigo();
    const QStringList esperadas = {QStringLiteral("Foi criado campo analise_data"), QStringLiteral("Foi criado campo analiseprevia"),
                                   QStringLiteral("Foi Criado o indice ref"), QStringLiteral("Foi Criado o indice resultado_adjudicada")};
    const RegistoCapturado registo;
    EXPECT_TRUE(actualiza());
    EXPECT_TRUE(mensagensVistas().isEmpty()) << "upkeep is not the user's business";
    for (const QString &m : esperadas)
        EXPECT_TRUE(registo.contem(m)) << m.toStdString();
    {
        // The block closes this read-only connection before actualiza() runs again below.
        db::Database base = db::Database::open(caminhoOrcam(), db::Database::Mode::ReadOnly);
        const db::TableDef def = *base.tableDef(QStringLiteral("orcam"));
        ASSERT_EQ(def.fields.size(), std::size_t(RegistoOrcamentos::NumeroCampos));
        // Campo values serve as column positions, so the upgraded table must have its fields in
        // the enum's order, not just have them all.
        for (int c = 0; c < RegistoOrcamentos::NumeroCampos; ++c)
            EXPECT_EQ(def.fields[std::size_t(c)].name, RegistoOrcamentos::NomeCampo(RegistoOrcamentos::Campo(c)));
        EXPECT_TRUE(def.index(QStringLiteral("ref")));
        EXPECT_TRUE(def.index(QStringLiteral("resultado_adjudicada")));
    }
    scriptedHost().reset();
    EXPECT_TRUE(actualiza());
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(RegistoOrcamentosTest, AFieldMissingFromAPairIsAddedOnItsOwn)
{
    // analiseprevia is there but analiseprevia_nome is not. An upgrade that took the first as
    // proof of the second would leave the table one field short.
    ficheiroAntigo([](db::Database &base) {
        base.addField(QStringLiteral("orcam"), db::FieldDef::date(QStringLiteral("analise_data")));
        base.addField(QStringLiteral("orcam"), db::FieldDef::longField(QStringLiteral("analiseprevia")));
        base.createIndex(QStringLiteral("orcam"), {QStringLiteral("ref"), {QStringLiteral("ref")}, false, false});
        base.createIndex(QStringLiteral("orcam"), {QStringLiteral("resultado_adjudicada"), {QStringLiteral("resultado_adjudicada")}, false, false});
    });
    EXPECT_TRUE(actualiza());
    EXPECT_EQ(mensagensVistas(), QStringList{});
    db::Database base = db::Database::open(caminhoOrcam(), db::Database::Mode::ReadOnly);
    EXPECT_TRUE(base.hasField(QStringLiteral("orcam"), QStringLiteral("analiseprevia_nome")));
}

TEST_F(RegistoOrcamentosTest, AFileThatCannotBeUpgradedOrOpenedKeepsTheRegisterClosed)
{
    ficheiroAntigo();
    // The bytes are taken before the failed upgrade so that a half-made change would show up in
    // the comparison.
    const QByteArray antes = bytes(caminhoOrcam());
    QFile::setPermissions(caminhoOrcam(), QFileDevice::ReadOwner);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("só pode ser lido"));
    EXPECT_FALSE(actualiza());
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    EXPECT_EQ(bytes(caminhoOrcam()), antes);

    QFile::setPermissions(caminhoOrcam(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // With the file gone, opening must fail with a message; creating an empty register in its
    // place would hide the loss.
    QFile::remove(caminhoOrcam());
    scriptedHost().reset();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("carvelo.orcam"));
    EXPECT_FALSE(actualiza());
    EXPECT_FALSE(QFile::exists(caminhoOrcam()));
}

TEST_F(RegistoOrcamentosTest, TheFilteredListHoldsTheLastThreeYearsAndEveryAward)
{
    // Counting from 2026, years 26, 25 and 24 pass whatever their result. Older rows need the
    // award code 0, as text or number: 21002 and 20001 stay, 23007 with 1 goes. ab123 and ab124
    // have no year, so the code alone decides. Both lists run downwards by the reference as text,
    // which puts letters before digits.
    for (const auto &[ref, adj] : std::vector<std::pair<const char *, db::Value>>{
             {"26001", "-1"}, {"25010", ""}, {"24003", db::Value()}, {"23007", "1"}, {"21002", "0"}, {"20001", 0},
             {"ab123", "0"}, {"ab124", "1"}})
        orcamento({{"ref", ref}, {"resultado_adjudicada", adj}});
    EXPECT_EQ(referencias(true).join(u','), QStringLiteral("ab123,26001,25010,24003,21002,20001"));
    EXPECT_EQ(referencias(false).join(u','), QStringLiteral("ab124,ab123,26001,25010,24003,23007,21002,20001"));
}

TEST_F(RegistoOrcamentosTest, ANewTenderTakesTheNextReferenceOverTheWholeTable)
{
    {
        db::Database base = RegistoOrcamentos::Abre(pasta);
        const RegistoOrcamentos::Novo primeiro = RegistoOrcamentos::AcrescentaNovo(base);
        EXPECT_EQ(primeiro.ref, 1);
    }
    // abc has no number and 00123 counts as 123, so the highest is 22015 and the next 22016. The
    // row numbered 1 above is in the table too.
    for (const char *ref : {"22015", "abc", "00123"})
        orcamento({{"ref", ref}});
    db::Database base = RegistoOrcamentos::Abre(pasta);
    const RegistoOrcamentos::Novo novo = RegistoOrcamentos::AcrescentaNovo(base);
    EXPECT_EQ(novo.ref, 22016);
    const RegistoOrcamentos::Registo r = *RegistoOrcamentos::Le(base, novo.id);
    EXPECT_EQ(r.texto(RegistoOrcamentos::Campo::ref), QStringLiteral("22016"));
    // A new row holds empty texts but null dates, and analiseprevia is null as well, so code that
    // reads it meets both kinds of empty.
    EXPECT_EQ(r[RegistoOrcamentos::Campo::obra], db::Value(QString()));
    EXPECT_EQ(r[RegistoOrcamentos::Campo::analiseprevia_nome], db::Value(QString()));
    for (RegistoOrcamentos::Campo c : {RegistoOrcamentos::Campo::dataproposta, RegistoOrcamentos::Campo::dataenviodr, RegistoOrcamentos::Campo::analise_data,
                                 RegistoOrcamentos::Campo::analiseprevia})
        EXPECT_TRUE(r[c].isNull()) << RegistoOrcamentos::NomeCampo(c).toStdString();
    // The row's own id is left out of the search, or saving a tender under its unchanged reference
    // would be refused.
    EXPECT_TRUE(RegistoOrcamentos::ReferenciaDeOutro(base, QStringLiteral("22015"), novo.id));
    EXPECT_FALSE(RegistoOrcamentos::ReferenciaDeOutro(base, QStringLiteral("22016"), novo.id));
}

TEST_F(RegistoOrcamentosTest, StoredTextsReadAsNumbersCodesAndDates)
{
    // Numero takes a comma or a point as the decimal mark and ignores outer spaces. Codigo wants a
    // whole number that fits an int: 1234,5 has a fraction and 999999999999999 is too big, so both
    // give nullopt, while 1e3 gives 1000.
    const struct
    {
        db::Value valor;
        std::optional<double> numero;
        std::optional<int> codigo;
    } numeros[] = {{db::Value(), std::nullopt, std::nullopt}, {QStringLiteral(""), std::nullopt, std::nullopt},
                   {QStringLiteral("abc"), std::nullopt, std::nullopt}, {QStringLiteral("1234,5"), 1234.5, std::nullopt},
                   {QStringLiteral("1234.5"), 1234.5, std::nullopt}, {QStringLiteral("0"), 0.0, 0},
                   {qint64(1), 1.0, 1}, {QStringLiteral("-1"), -1.0, -1}, {QStringLiteral(" 007 "), 7.0, 7},
                   {QStringLiteral("-"), std::nullopt, std::nullopt}, {QStringLiteral("1e3"), 1000.0, 1000},
                   {QStringLiteral("999999999999999"), 999999999999999.0, std::nullopt},
                   {QStringLiteral("12345678901234567"), 12345678901234567.0, std::nullopt}};
    for (const auto &c : numeros) {
        SCOPED_TRACE(db::toDebugString(c.valor).toStdString());
        EXPECT_EQ(RegistoOrcamentos::Numero(c.valor), c.numero);
        EXPECT_EQ(RegistoOrcamentos::Codigo(c.valor), c.codigo);
        // Whole numbers read to the very value of the full reading.
        if (c.valor.type() == db::Value::Type::Text && c.numero) {
            EXPECT_EQ(RegistoOrcamentos::Numero(c.valor), FuncoesPublicas::LeNumeroTexto(c.valor.toText()));
        }
    }
    // -0.0 equals 0.0 in a comparison, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(*RegistoOrcamentos::Numero(QStringLiteral("-0"))));
    const QDate marco(2024, 3, 15);
    for (const db::Value &v : {db::Value(QStringLiteral("2024-03-15")), db::Value(QStringLiteral("15/03/2024")),
                               db::Value(QStringLiteral("2024-03-15 00:00:00")), db::Value(marco)})
        EXPECT_EQ(RegistoOrcamentos::LeData(v), marco) << db::toDebugString(v).toStdString();
    // 31/02/2024 gives no date rather than rolling over into March.
    for (const db::Value &v : {db::Value(), db::Value(QStringLiteral("")), db::Value(QStringLiteral("31/02/2024")),
                               db::Value(QStringLiteral("amanhã"))})
        EXPECT_EQ(RegistoOrcamentos::LeData(v), std::nullopt) << db::toDebugString(v).toStdString();
    EXPECT_EQ(RegistoOrcamentos::EscreveData(marco), QStringLiteral("2024-03-15"));
}
